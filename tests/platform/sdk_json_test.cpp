// The reader of the SDKs' JSON replies and the list and dictionary wrappers: the loose types
// the SDKs send, missing and null members, nested records, and errors that name the field but
// never carry the reply's values.

#include "platform/sdk_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qvp_records.h"
#include "platform/serialization.h"
#include "platform/zorads_records.h"

namespace {

using com::qvpsdk::sdk::PaymentResult;
using com::qvpsdk::sdk::Product;
using com::zorads::sdk::ZorAd;

// Both record sets are registered before each test because the tests read records of both SDKs.
// SetUp runs once per test in one process, so the two register calls have to tolerate being
// repeated.
class SdkJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    com::qvpsdk::sdk::RegisterPaymentRecordTypes();
    com::zorads::sdk::RegisterAdRecordTypes();
  }
};

TEST_F(SdkJsonTest, FieldsTakeTheLooseTypesTheSdksSend) {
  struct Case {
    const char* json;
    std::string status;
    int price;
  };
  // A number or a bool becomes text, digits in quotes become an int, and 99.0 passes because it
  // has no fraction. A null member reads like a missing one, leaving "" and 0, and an unknown
  // member is skipped whatever its type.
  const Case cases[] = {
      {R"({"status":"1","price":99})", "1", 99},
      {R"({"status":1,"price":"99"})", "1", 99},
      {R"({"status":true,"price":99.0})", "true", 99},
      {R"({"status":null,"price":null,"unknown":[1]})", "", 0},
      {R"({})", "", 0},
  };
  for (const Case& c : cases) {
    rt::Result<PaymentResult> read = SdkJson::ReadText<PaymentResult>(c.json);
    ASSERT_TRUE(read) << c.json << ": " << read.status().message();
    EXPECT_EQ(read.value().status, c.status) << c.json;
    EXPECT_EQ(read.value().price, c.price) << c.json;
  }
}

TEST_F(SdkJsonTest, ErrorsNameTheFieldAndNotTheValue) {
  // "9.5" has a fraction, and 4294967296 is 2^32, which no 32-bit integer holds. The whole message
  // is compared, so a value such as u-1 leaking into it would fail the test.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"orderID":"GPA.1","price":"9.5"})", "price: expected a 32-bit integer"},
      {R"({"price":4294967296})", "price: expected a 32-bit integer"},
      {R"({"userID":{"secret":"u-1"}})", "userID: expected a text"},
      {R"(["not an object"])", "expected an object"},
  };
  for (const auto& [json, error] : cases) {
    rt::Result<PaymentResult> read = SdkJson::ReadText<PaymentResult>(json);
    ASSERT_FALSE(read) << json;
    EXPECT_EQ(read.status().message(), error);
  }
  EXPECT_FALSE(SdkJson::ReadText<PaymentResult>(R"({"orderID":)"));
}

TEST_F(SdkJsonTest, ANestedErrorRecordIsReadFromItsObject) {
  rt::Result<ZorAd> ad =
      SdkJson::ReadText<ZorAd>(R"({"positionId":7,"error":{"code":3,"message":"no fill"}})");
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad.value().positionId, "7");
  EXPECT_EQ(ad.value().error.code, "3");
  EXPECT_EQ(ad.value().error.message, "no fill");
  // A nested failure is prefixed with its member's name, unlike the bare "expected an object"
  // given for the reply itself.
  EXPECT_EQ(SdkJson::ReadText<ZorAd>(R"({"error":"x"})").status().message(),
            "error: expected an object");
}

TEST_F(SdkJsonTest, TheListWrapperReadsAndWritesTarget) {
  EXPECT_EQ(Serialization<std::string>({"a", "b\""}).ToJson(), R"({"target":["a","b\""]})");
  EXPECT_EQ(Serialization<std::string>().ToJson(), R"({"target":[]})");
  auto read = Serialization<PaymentResult>::FromJson(R"({"target":[{"orderID":"o1"},{}]})");
  ASSERT_TRUE(read);
  ASSERT_EQ(read.value().ToList().size(), 2u);
  EXPECT_EQ(read.value().ToList()[0].orderID, "o1");
  // A missing target is an empty list and not an error.
  EXPECT_TRUE(Serialization<PaymentResult>::FromJson("{}").value().ToList().empty());
  // The error path grows from the outside in: the element's index, counted from zero, then the
  // field inside it.
  EXPECT_EQ(Serialization<PaymentResult>::FromJson(R"({"target":[{"price":"x"}]})")
                .status()
                .message(),
            "target[0]: price: expected a 32-bit integer");
}

TEST_F(SdkJsonTest, TheDictionaryWrapperPairsUpToTheShorterListAndRefusesRepeatedKeys) {
  using Products = Serialization<std::string, Product>;
  // Two keys and one value make one pair, so "b" is dropped without an error.
  auto read = Products::FromJson(
      R"({"keys":["a","b"],"values":[{"price":"$1"}]})");
  ASSERT_TRUE(read);
  ASSERT_EQ(read.value().ToDictionary().size(), 1u);
  EXPECT_EQ(read.value().ToDictionary().at("a").price, "$1");
  auto more_values = Products::FromJson(R"({"keys":["a"],"values":[{},{}]})");
  ASSERT_TRUE(more_values);
  EXPECT_EQ(more_values.value().ToDictionary().size(), 1u);
  EXPECT_TRUE(Products::FromJson("{}").value().ToDictionary().empty());
  // The lists have equal length here, so only the second "a" can cause the failure. The read fails
  // as a whole instead of letting one value win.
  EXPECT_FALSE(Products::FromJson(R"({"keys":["a","b","a"],"values":[{},{},{}]})"));
}

}  // namespace
