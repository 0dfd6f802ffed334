#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>

#include "temp_dir.h"

namespace test {

enum class CertificateKind {
  Valid,       // for 127.0.0.1 and localhost, signed by the test authority
  Expired,     // as Valid, but its validity ended yesterday
  WrongHost,   // signed by the test authority, for another host name only
  SelfSigned,  // for 127.0.0.1 and localhost, signed by its own key
};

// Certificates made when first asked for, with OpenSSL: a certificate authority and the
// server certificates above. One set per test program.
class TestCertificates {
 public:
  static const TestCertificates& Instance();

  // The authority's certificate as a PEM file, for rt::WebSettings::SetCaFile.
  const std::filesystem::path& ca_file() const { return ca_file_; }
  // Owned here; a TLS server takes references of its own.
  X509* certificate(CertificateKind kind) const;
  EVP_PKEY* server_key() const { return server_key_.get(); }

 private:
  struct Deleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };
  using CertificatePtr = std::unique_ptr<X509, Deleter>;
  using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter>;

  TestCertificates();

  TempDir dir_;
  std::filesystem::path ca_file_;
  KeyPtr ca_key_;
  KeyPtr server_key_;
  CertificatePtr ca_;
  CertificatePtr valid_;
  CertificatePtr expired_;
  CertificatePtr wrong_host_;
  CertificatePtr self_signed_;
};

}  // namespace test
