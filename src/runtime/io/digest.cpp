/*
 * Computes MD5, SHA-256 and HMAC-SHA-256 through OpenSSL and writes digests as hexadecimal text.
 * One-shot, file and piecewise digests go through the same steps: a context is initialised, fed
 * and finished, and its owning pointer frees it on every way out. File errors come back as a
 * status, whereas a failing OpenSSL call throws. HMAC uses OpenSSL's single call and needs no
 * context here.
 */
#include "runtime/io/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>
#include <vector>

namespace rt {
namespace {

struct ContextDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

// OpenSSL fails these calls only when out of memory or misbuilt; that is not an expected
// failure, so it is raised.
void Check(int ok, const char* what) {
  if (ok != 1) throw std::runtime_error(std::string("OpenSSL ") + what + " failed");
}

ContextPtr NewContext(const EVP_MD* md) {
  ContextPtr ctx(EVP_MD_CTX_new());
  if (!ctx) throw std::bad_alloc();
  // The pointer already owns the context, so a throw here does not leak it.
  Check(EVP_DigestInit_ex(ctx.get(), md, nullptr), "digest init");
  return ctx;
}

// N must be the digest size of the algorithm the context was set up with: OpenSSL writes that many
// bytes whatever N is, 16 for MD5 and 32 for SHA-256. A finished context takes no more data until
// it is initialised again.
template <std::size_t N>
std::array<std::uint8_t, N> Finish(EVP_MD_CTX* ctx) {
  std::array<std::uint8_t, N> out{};
  unsigned int length = 0;
  Check(EVP_DigestFinal_ex(ctx, out.data(), &length), "digest final");
  return out;
}

template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* md, const void* data, std::size_t size) {
  ContextPtr ctx = NewContext(md);
  Check(EVP_DigestUpdate(ctx.get(), data, size), "digest update");
  return Finish<N>(ctx.get());
}

template <std::size_t N>
Result<std::array<std::uint8_t, N>> DigestFile(const EVP_MD* md, const std::filesystem::path& path,
                                               FileSystem& fs) {
  auto reader = fs.OpenRead(path);
  if (!reader) return reader.status();
  ContextPtr ctx = NewContext(md);
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    auto got = reader.value()->Read(buffer);
    if (!got) return got.status();
    // Zero bytes read means the end of the file, so an empty file gives the digest of no bytes.
    if (got.value() == 0) return Finish<N>(ctx.get());
    Check(EVP_DigestUpdate(ctx.get(), buffer.data(), got.value()), "digest update");
  }
}

Sha256Digest Hmac(const void* key, std::size_t key_size, const void* data, std::size_t size) {
  Sha256Digest out{};
  unsigned int length = 0;
  const auto* result = HMAC(EVP_sha256(), key, static_cast<int>(key_size),
                            static_cast<const unsigned char*>(data), size, out.data(), &length);
  // HMAC reports failure by a null pointer, not by the return code that Check expects.
  if (result == nullptr) throw std::runtime_error("OpenSSL HMAC failed");
  return out;
}

std::string Hex(std::span<const std::uint8_t> bytes, const char* digits) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // High half first: 0x3A gives '3' and then 'A' or 'a', depending on the digits passed in.
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0F]);
  }
  return text;
}

}  // namespace

Md5Digest Md5(std::string_view bytes) { return Digest<16>(EVP_md5(), bytes.data(), bytes.size()); }

Md5Digest Md5(std::span<const std::uint8_t> bytes) {
  return Digest<16>(EVP_md5(), bytes.data(), bytes.size());
}

Sha256Digest Sha256(std::string_view bytes) {
  return Digest<32>(EVP_sha256(), bytes.data(), bytes.size());
}

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
  return Digest<32>(EVP_sha256(), bytes.data(), bytes.size());
}

Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
  return Hmac(key.data(), key.size(), message.data(), message.size());
}

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
  return Hmac(key.data(), key.size(), message.data(), message.size());
}

Result<Md5Digest> Md5OfFile(const std::filesystem::path& path, FileSystem& fs) {
  return DigestFile<16>(EVP_md5(), path, fs);
}

Result<Sha256Digest> Sha256OfFile(const std::filesystem::path& path, FileSystem& fs) {
  return DigestFile<32>(EVP_sha256(), path, fs);
}

std::string HexUpper(std::span<const std::uint8_t> bytes) { return Hex(bytes, "0123456789ABCDEF"); }

std::string HexLower(std::span<const std::uint8_t> bytes) { return Hex(bytes, "0123456789abcdef"); }

struct Md5Hasher::Context {
  ContextPtr ctx = NewContext(EVP_md5());
};

Md5Hasher::Md5Hasher() : context_(std::make_unique<Context>()) {}
// The destructor and the moves are defaulted here, where Context is complete, as unique_ptr needs.
// A moved-from hasher holds no context and must be assigned to before it is used again.
Md5Hasher::~Md5Hasher() = default;
Md5Hasher::Md5Hasher(Md5Hasher&&) noexcept = default;
Md5Hasher& Md5Hasher::operator=(Md5Hasher&&) noexcept = default;

void Md5Hasher::Update(std::string_view bytes) {
  Check(EVP_DigestUpdate(context_->ctx.get(), bytes.data(), bytes.size()), "digest update");
}

void Md5Hasher::Update(std::span<const std::uint8_t> bytes) {
  Check(EVP_DigestUpdate(context_->ctx.get(), bytes.data(), bytes.size()), "digest update");
}

Md5Digest Md5Hasher::Final() {
  Md5Digest digest = Finish<16>(context_->ctx.get());
  // Makes the finished context ready for the next message without allocating another.
  Check(EVP_DigestInit_ex(context_->ctx.get(), EVP_md5(), nullptr), "digest init");
  return digest;
}

}  // namespace rt
