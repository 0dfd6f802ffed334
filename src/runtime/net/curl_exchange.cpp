/*
 * Sets up a libcurl easy handle for one HTTP exchange and turns libcurl's callbacks into calls on
 * a sink. Header lines build up the head, which reaches the sink once it is final; body pieces
 * then follow, and progress calls also track activity and speed. A callback that wants to stop
 * stores its reason in failure_ and returns the value that makes libcurl abort, and Finish later
 * prefers that reason to libcurl's code. The handle keeps raw pointers to the exchange, so the
 * exchange must stay at its address until the transfer is over.
 */
#include "runtime/net/curl_exchange.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <utility>

#include "runtime/net/web_settings.h"

namespace rt {
namespace {

// A long because curl_easy_setopt is variadic and reads this option as a long.
constexpr long kMaxRedirects = 32;

void InitCurlOnce() {
  static std::once_flag once;
  // Threads may create their first handles at the same moment; call_once makes the others wait
  // until the global setup has finished.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         AsciiEqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Blank input gives an empty view, which is how HeaderLine recognises the line that ends a head.
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// 304 answers a conditional request and leads nowhere, so it counts as a final response.
bool IsFollowedRedirect(long status) { return status >= 300 && status < 400 && status != 304; }

// The scheme of `location` resolved against `base`, in lower case; none when it is no URL.
std::optional<std::string> ResolvedScheme(const char* base, const std::string& location,
                                          std::string* resolved) {
  CURLU* url = curl_url();
  std::optional<std::string> scheme;
  if (curl_url_set(url, CURLUPART_URL, base, 0) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(url, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
      scheme = part;
      std::transform(scheme->begin(), scheme->end(), scheme->begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      curl_free(part);
    }
    // When this fails, *resolved keeps what the caller put there.
    if (curl_url_get(url, CURLUPART_URL, &part, 0) == CURLUE_OK) {
      *resolved = part;
      curl_free(part);
    }
  }
  curl_url_cleanup(url);
  return scheme;
}

// Runs a sink call; an exception must not cross libcurl's C frames, so it becomes the error.
template <class F>
Status Guarded(F&& call) {
  try {
    return call();
  } catch (const std::exception& e) {
    return Status::Error(e.what());
  } catch (...) {
    return Status::Error("unknown exception");
  }
}

}  // namespace

CURL* NewCurlEasyHandle() {
  InitCurlOnce();
  return curl_easy_init();
}

CURLM* NewCurlMultiHandle() {
  InitCurlOnce();
  return curl_multi_init();
}

std::uint64_t BodyLimitOf(const HttpExchangeRequest& request) {
  const std::uint64_t process = WebSettings::MaxBodyBytes();
  // A request can only lower the process limit: with a process limit of 100, a request for 40
  // gives 40, one for 500 gives 100, and 0 gives 100.
  return request.max_body_bytes > 0 ? std::min(request.max_body_bytes, process) : process;
}

Status BodyTooLargeError(std::uint64_t limit) {
  return Status::Error("Response body exceeds the limit of " + std::to_string(limit) + " bytes");
}

// The limit is computed from request_, not from the moved-from parameter, so the class must
// declare request_ before max_body_bytes_. Silence is measured from construction until the first
// activity.
CurlExchange::CurlExchange(CURL* easy, HttpExchangeRequest request, HttpExchangeSink& sink)
    : easy_(easy),
      request_(std::move(request)),
      sink_(sink),
      max_body_bytes_(BodyLimitOf(request_)),
      last_activity_(std::chrono::steady_clock::now()) {
  Configure();
}

// libcurl uses the header list without copying it, so the transfer must have ended or been
// detached before this runs. The easy handle stays with the caller.
CurlExchange::~CurlExchange() { curl_slist_free_all(header_list_); }

void CurlExchange::Configure() {
  // The handle may have served another exchange, and many options below are set only
  // conditionally, so old values would leak into this one. A reset keeps live connections and the
  // DNS cache.
  curl_easy_reset(easy_);
  curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
  // Keeps libcurl from using signals, which do not work well with transfers on several threads.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_buffer_);

  // Certificates are always verified; nothing in this layer turns that off.
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string ca_file = WebSettings::CaFile().string();
  if (!ca_file.empty()) {
    curl_easy_setopt(easy_, CURLOPT_CAINFO, ca_file.c_str());
  }

  const bool https = StartsWithIgnoreCase(request_.url, "https:");
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  // An https request must not be led down to http. CheckRedirect applies the same rule earlier to
  // give a clearer error, so the two must change together.
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);

  if (request_.decompress) {
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  }
  // A limit above the largest curl_off_t would turn negative in the cast, so it is capped first.
  // libcurl applies this option to the size it knows of; OnWrite counts the bytes that really
  // arrive.
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max());
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(std::min(max_body_bytes_, kLargest)));
  if (request_.timeout.count() > 0) {
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout.count()));
  }
  if (!request_.proxy.empty()) {
    curl_easy_setopt(easy_, CURLOPT_PROXY, request_.proxy.c_str());
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  }
  // Without this, a proxy's reply to CONNECT would reach OnHeaderLine and pass for the head of the
  // response.
  curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlExchange::OnHeaderLine);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlExchange::OnWrite);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  // libcurl calls the transfer-info function only with progress switched on, and the minimum rate
  // check depends on it.
  curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlExchange::OnTransferInfo);
  curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);

  bool has_content_type = false;
  for (const auto& [name, value] : request_.headers) {
    has_content_type = has_content_type || AsciiEqualsIgnoreCase(name, "Content-Type");
    // libcurl sends "Name;" as a field with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    // The append copies the text, so the local line may go out of scope.
    header_list_ = curl_slist_append(header_list_, line.c_str());
  }

  const std::string& method = request_.method;
  bool post_style = false;
  if (request_.body) {
    post_style = true;
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &CurlExchange::OnRead);
    curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    // Lets libcurl rewind the body when it has to send it again, for instance after a reused
    // connection turned out to be closed.
    curl_easy_setopt(easy_, CURLOPT_SEEKFUNCTION, &CurlExchange::OnSeek);
    curl_easy_setopt(easy_, CURLOPT_SEEKDATA, this);
    curl_easy_setopt(
        easy_, CURLOPT_POSTFIELDSIZE_LARGE,
        request_.chunked ? curl_off_t{-1} : static_cast<curl_off_t>(request_.body->size()));
    if (request_.chunked) {
      header_list_ = curl_slist_append(header_list_, "Transfer-Encoding: chunked");
    }
    // No "Expect: 100-continue" round trip before the body.
    header_list_ = curl_slist_append(header_list_, "Expect:");
    if (method != "POST") {
      // Replaces only the method word; the upload still runs as a POST does.
      curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
  } else if (method == "GET") {
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    // Also tells libcurl not to wait for a body, which a custom method word alone would not do.
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  } else if (method == "POST") {
    post_style = true;
    // An explicit empty body keeps libcurl from asking a read function for data.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
  } else {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  if (post_style && !has_content_type) {
    // Keeps libcurl from adding a form content type of its own.
    header_list_ = curl_slist_append(header_list_, "Content-Type:");
  }
  // Set after the last append, since the first append is what gives the list its head pointer.
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, header_list_);
}

Status CurlExchange::Finish(CURLcode code) const {
  // Comes first because a stop from a callback reaches here as a general write or abort code that
  // says nothing of the cause.
  if (!failure_.ok()) {
    return failure_;
  }
  if (code == CURLE_OK) {
    if (!head_complete_) {
      return Status::Error("The connection closed before the response head was complete");
    }
    return Status::Ok();
  }
  if (code == CURLE_FILESIZE_EXCEEDED) {
    return BodyTooLargeError(max_body_bytes_);
  }
  // libcurl does not fill the buffer for every error, so the general text for the code stands in.
  return Status::Error(error_buffer_[0] != '\0' ? error_buffer_ : curl_easy_strerror(code));
}

std::size_t CurlExchange::OnHeaderLine(char* data, std::size_t size, std::size_t count,
                                       void* self) {
  const std::size_t length = size * count;
  auto* exchange = static_cast<CurlExchange*>(self);
  exchange->last_activity_ = std::chrono::steady_clock::now();
  // Any count other than length makes libcurl abort the transfer.
  return exchange->HeaderLine(std::string_view(data, length)) ? length : 0;
}

bool CurlExchange::HeaderLine(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    // Each response in a chain, interim or redirect, starts with its own status line, so the
    // headers of the one before are dropped here.
    head_ = HttpResponseHead{};
    head_.status_line = std::string(Trim(line));
    const std::size_t space = head_.status_line.find(' ');
    if (space != std::string::npos) {
      // For "HTTP/1.1 404 Not Found" the space is at index 8; parsing starts at 9 and stops at the
      // next space, giving 404.
      head_.status = std::strtol(head_.status_line.c_str() + space + 1, nullptr, 10);
    }
    return true;
  }
  if (Trim(line).empty()) {
    return EndOfHead();
  }
  // A folded line continues the previous value: "a" followed by "  b" becomes "a b". The blank
  // check above guarantees that front() has a character.
  if ((line.front() == ' ' || line.front() == '\t') && !head_.headers.empty()) {
    head_.headers.back().second += ' ';
    head_.headers.back().second += Trim(line);
    return true;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    return true;
  }
  // Only the first colon separates, so a value may contain more of them.
  head_.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                             std::string(Trim(line.substr(colon + 1))));
  return true;
}

bool CurlExchange::EndOfHead() {
  // An interim response such as 100 is followed by another head, so the sink hears nothing yet.
  if (head_.status < 200) {
    return true;
  }
  // libcurl follows this one itself, so the sink never sees its head. A redirect status without
  // Location is passed on as the final response.
  if (IsFollowedRedirect(head_.status) && FindHeader(head_.headers, "Location")) {
    failure_ = CheckRedirect();
    return failure_.ok();
  }
  // From here on, BlockingDownload's loop replaces its head deadline with the read time-out.
  head_complete_ = true;
  failure_ = Guarded([&] { return sink_.OnHead(head_); });
  return failure_.ok();
}

Status CurlExchange::CheckRedirect() const {
  // Relies on EndOfHead having found a Location; the dereference has no check of its own.
  const std::string location = *FindHeader(head_.headers, "Location");
  char* current = nullptr;
  // The address of the current hop, which a relative Location must be resolved against. The string
  // belongs to the handle and must not be freed.
  curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &current);
  std::string target = location;
  const std::optional<std::string> scheme =
      ResolvedScheme(current != nullptr ? current : request_.url.c_str(), location, &target);
  // Judged by the first URL, not the current hop: a request that began as http may go to https and
  // back, one that began as https may not. A target without a scheme matches neither case and is
  // refused.
  const bool from_https = StartsWithIgnoreCase(request_.url, "https:");
  if (scheme == "https" || (scheme == "http" && !from_https)) {
    return Status::Ok();
  }
  return Status::Error("Refused redirect to " + target +
                       (from_https ? ": an https request follows redirects to https only"
                                   : ": redirects are followed to http and https only"));
}

std::size_t CurlExchange::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
  const std::size_t length = size * count;
  auto* exchange = static_cast<CurlExchange*>(self);
  exchange->last_activity_ = std::chrono::steady_clock::now();
  exchange->body_bytes_ += length;
  // Counted after decoding and before the sink is called, so a small compressed reply cannot grow
  // past the limit. With a limit of 100 and pieces of 60 and 50, the sink gets the first and the
  // second ends the transfer.
  if (exchange->body_bytes_ > exchange->max_body_bytes_) {
    exchange->failure_ = BodyTooLargeError(exchange->max_body_bytes_);
    return 0;
  }
  exchange->failure_ =
      Guarded([&] { return exchange->sink_.OnBody(std::string_view(data, length)); });
  return exchange->failure_.ok() ? length : 0;
}

std::size_t CurlExchange::OnRead(char* buffer, std::size_t size, std::size_t count, void* self) {
  auto* exchange = static_cast<CurlExchange*>(self);
  const std::string& body = *exchange->request_.body;
  const std::size_t length =
      std::min<std::size_t>(size * count, body.size() - exchange->upload_offset_);
  std::memcpy(buffer, body.data() + exchange->upload_offset_, length);
  exchange->upload_offset_ += length;
  return length;
}

int CurlExchange::OnSeek(void* self, curl_off_t offset, int origin) {
  auto* exchange = static_cast<CurlExchange*>(self);
  if (origin != SEEK_SET || offset < 0 ||
      static_cast<std::uint64_t>(offset) > exchange->request_.body->size()) {
    return CURL_SEEKFUNC_CANTSEEK;
  }
  exchange->upload_offset_ = static_cast<std::uint64_t>(offset);
  return CURL_SEEKFUNC_OK;
}

int CurlExchange::OnTransferInfo(void* self, curl_off_t download_total, curl_off_t downloaded,
                                 curl_off_t upload_total, curl_off_t uploaded) {
  auto* exchange = static_cast<CurlExchange*>(self);
  // libcurl also calls this while nothing moves, so only a changed count is activity; otherwise a
  // silent connection would never time out.
  if (downloaded != exchange->downloaded_ || uploaded != exchange->uploaded_) {
    exchange->downloaded_ = downloaded;
    exchange->uploaded_ = uploaded;
    exchange->last_activity_ = std::chrono::steady_clock::now();
  }
  if (!exchange->KeepsPace(static_cast<std::uint64_t>(downloaded) +
                           static_cast<std::uint64_t>(uploaded))) {
    // A nonzero return aborts the transfer; KeepsPace has already stored the reason.
    return 1;
  }
  exchange->sink_.OnProgress(
      static_cast<std::uint64_t>(download_total), static_cast<std::uint64_t>(downloaded),
      static_cast<std::uint64_t>(upload_total), static_cast<std::uint64_t>(uploaded));
  return 0;
}

bool CurlExchange::KeepsPace(std::uint64_t moved) {
  const MinTransferRate& rate = request_.min_rate;
  if (rate.window.count() <= 0) {
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  // The first call only opens a window. Later windows follow one another, each judged at the first
  // call after its time is up.
  if (!window_start_ || now - *window_start_ >= rate.window) {
    // With 1000 bytes per 5000 ms, going from 0 to 4000 passes and the next window starts at 4000;
    // reaching only 4600 by its end is 600 bytes and fails. Exactly 1000 passes.
    if (window_start_ && moved - window_start_bytes_ < rate.bytes) {
      failure_ = Status::Error("The transfer was too slow: fewer than " +
                               std::to_string(rate.bytes) + " bytes in " +
                               std::to_string(rate.window.count()) + " ms");
      return false;
    }
    window_start_ = now;
    window_start_bytes_ = moved;
  }
  return true;
}

}  // namespace rt
