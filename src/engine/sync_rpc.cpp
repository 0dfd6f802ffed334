#include "engine/sync_rpc.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/net/blocking_download.h"

namespace Tessary {
namespace {

struct Settings {
  std::mutex mutex;
  std::string host;
  SyncRpc::Transport transport;
};

Settings& Global() {
  static Settings settings;
  return settings;
}

bool IsHostNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsValidHost(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    for (char c : host.substr(1, host.size() - 2)) {
      if (!IsHexDigit(c) && c != ':' && c != '.') return false;
    }
    return true;
  }
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') {
    return false;
  }
  for (char c : host) {
    if (!IsHostNameChar(c)) return false;
  }
  return host.find("..") == std::string_view::npos;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::optional<std::string> EscapeSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : segment) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Well-formed UTF-8 stays as it is; each maximal ill-formed subsequence becomes one U+FFFD.
std::string DecodeUtf8(std::string_view bytes) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    int length = 0;
    std::uint32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    std::size_t next = i + 1;
    int taken = 1;
    while (length > 0 && taken < length && next < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[next]);
      if (c < low || c > high) break;
      code = (code << 6) | (c & 0x3F);
      low = 0x80;
      high = 0xBF;
      ++next;
      ++taken;
    }
    AppendUtf8(out, length > 0 && taken == length ? code : kReplacement);
    i = next;
  }
  return out;
}

}  // namespace

SyncRpc::Response SyncRpc::Download(const Request& request) {
  rt::BlockingDownloadOptions options;
  options.request_timeout = std::chrono::milliseconds(request.timeout_ms);
  options.read_timeout = std::chrono::milliseconds(request.timeout_ms);
  options.decompress = false;
  options.chunk_size = request.buffer_size;
  std::string body;
  auto result = rt::BlockingDownload(
      request.url, options, nullptr, [&body, &request](std::string_view chunk) {
        if (chunk.size() > request.max_body_bytes - body.size()) {
          return rt::Status::Error("reply longer than " + std::to_string(request.max_body_bytes) +
                                   " bytes refused");
        }
        body.append(chunk);
        return rt::Status::Ok();
      });
  if (!result) return {false, {}, result.error()};
  return {true, std::move(body), {}};
}

void SyncRpc::SetTransport(Transport transport) {
  Settings& settings = Global();
  std::lock_guard lock(settings.mutex);
  settings.transport = std::move(transport);
}

bool SyncRpc::SetServiceHost(std::string_view host) {
  if (!host.empty() && !IsValidHost(host)) {
    rt::Debug::LogError("SyncRpc: refused service host \"" + std::string(host) + "\"");
    return false;
  }
  Settings& settings = Global();
  std::lock_guard lock(settings.mutex);
  settings.host = host;
  return true;
}

std::string SyncRpc::ServiceHost() {
  Settings& settings = Global();
  std::lock_guard lock(settings.mutex);
  return settings.host;
}

std::optional<std::string> SyncRpc::BuildUrl(std::string_view appId, std::string_view uid) {
  std::string host = ServiceHost();
  auto app = EscapeSegment(appId);
  auto user = EscapeSegment(uid);
  if (host.empty() || !app || !user) return std::nullopt;
  return "http://" + host + ":" + std::to_string(kPort) + "/v1/kv/" + *app + "/" + *user + "?raw";
}

std::string SyncRpc::Invoke(std::string_view appId, std::string_view uid) {
  auto url = BuildUrl(appId, uid);
  if (!url) {
    rt::Debug::LogWarning("SyncRpc: no request for app \"" + std::string(appId) + "\", user \"" +
                          std::string(uid) + "\" (service host unset or a name refused)");
    return {};
  }
  Transport transport;
  {
    Settings& settings = Global();
    std::lock_guard lock(settings.mutex);
    transport = settings.transport;
  }
  const Request request{*url};
  Response response = transport ? transport(request) : Download(request);
  if (!response.ok) {
    rt::Debug::LogWarning("SyncRpc: " + *url + ": " + response.error);
    return {};
  }
  if (response.body.size() > kMaxReplyBytes) {
    rt::Debug::LogWarning("SyncRpc: " + *url + ": reply longer than " +
                          std::to_string(kMaxReplyBytes) + " bytes refused");
    return {};
  }
  return DecodeUtf8(response.body);
}

}  // namespace Tessary
