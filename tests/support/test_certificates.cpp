#include "test_certificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace test {
namespace {

constexpr long kDay = 24 * 60 * 60;
constexpr const char* kLocalNames = "DNS:localhost,IP:127.0.0.1";

EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (key == nullptr) {
    throw std::runtime_error("EC key generation failed");
  }
  return key;
}

void AddExtension(X509* certificate, X509V3_CTX* context, int nid, const char* value) {
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
  if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
    throw std::runtime_error(std::string("cannot add certificate extension ") + value);
  }
  X509_EXTENSION_free(extension);
}

struct CertificateSpec {
  const char* common_name;
  const char* alt_names;  // nullptr for a certificate authority
  long valid_from;        // seconds from now
  long valid_until;
  long serial;
};

// Signed by issuer_key; issuer nullptr for a self-signed certificate.
X509* MakeCertificate(const CertificateSpec& spec, EVP_PKEY* key, X509* issuer,
                      EVP_PKEY* issuer_key) {
  X509* certificate = X509_new();
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), spec.serial);
  X509_gmtime_adj(X509_getm_notBefore(certificate), spec.valid_from);
  X509_gmtime_adj(X509_getm_notAfter(certificate), spec.valid_until);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(spec.common_name), -1, -1, 0);
  X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : name);

  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer != nullptr ? issuer : certificate, certificate, nullptr, nullptr,
                 0);
  AddExtension(certificate, &context, NID_subject_key_identifier, "hash");
  if (spec.alt_names == nullptr) {
    AddExtension(certificate, &context, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, &context, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(certificate, &context, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate, &context, NID_key_usage, "critical,digitalSignature");
    AddExtension(certificate, &context, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate, &context, NID_subject_alt_name, spec.alt_names);
    if (issuer != nullptr) {
      AddExtension(certificate, &context, NID_authority_key_identifier, "keyid:always");
    }
  }
  if (X509_sign(certificate, issuer_key, EVP_sha256()) == 0) {
    throw std::runtime_error("certificate signing failed");
  }
  return certificate;
}

}  // namespace

const TestCertificates& TestCertificates::Instance() {
  static const TestCertificates instance;
  return instance;
}

TestCertificates::TestCertificates()
    : ca_file_(dir_.path() / "test-ca.pem"), ca_key_(NewKey()), server_key_(NewKey()) {
  ca_.reset(MakeCertificate({"WendMoor Test Authority", nullptr, -kDay, 30 * kDay, 1},
                            ca_key_.get(), nullptr, ca_key_.get()));
  valid_.reset(MakeCertificate({"127.0.0.1", kLocalNames, -kDay, 30 * kDay, 2}, server_key_.get(),
                               ca_.get(), ca_key_.get()));
  expired_.reset(MakeCertificate({"127.0.0.1", kLocalNames, -3 * kDay, -kDay, 3}, server_key_.get(),
                                 ca_.get(), ca_key_.get()));
  wrong_host_.reset(MakeCertificate({"wrong.example", "DNS:wrong.example", -kDay, 30 * kDay, 4},
                                    server_key_.get(), ca_.get(), ca_key_.get()));
  self_signed_.reset(MakeCertificate({"127.0.0.1", kLocalNames, -kDay, 30 * kDay, 5},
                                     server_key_.get(), nullptr, server_key_.get()));

  FILE* file = std::fopen(ca_file_.c_str(), "w");
  if (file == nullptr || PEM_write_X509(file, ca_.get()) != 1 || std::fclose(file) != 0) {
    throw std::runtime_error("cannot write " + ca_file_.string());
  }
}

X509* TestCertificates::certificate(CertificateKind kind) const {
  switch (kind) {
    case CertificateKind::Valid:
      return valid_.get();
    case CertificateKind::Expired:
      return expired_.get();
    case CertificateKind::WrongHost:
      return wrong_host_.get();
    case CertificateKind::SelfSigned:
      return self_signed_.get();
  }
  return nullptr;
}

}  // namespace test
