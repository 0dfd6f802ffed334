#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qvd_sdk.h"
#include "platform/qvd_utils.h"
#include "runtime/core/player.h"
#include "runtime/java/fakes/analytics_sdk_fake.h"
#include "runtime/java/fakes/qvd_sdk_fake.h"
#include "runtime/java/java_threads.h"
#include "runtime/java/java_vm.h"

namespace test {

// A player, the stand-in SDKs freshly registered, and the attribution bridge's static state as
// at process start.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::java::JavaVM::Instance().Reset();
    rt::java::fakes::QvdSdkFake::Register();
    rt::java::fakes::AnalyticsSdkFake::Register();
    com::qvdsdk::sdk::QVDSdk::ResetState();
    com::qvdsdk::sdk::Utils::isLog = false;
    player = std::make_unique<rt::Player>();
  }
  void TearDown() override {
    rt::java::JavaThreads::JoinAll();
    com::qvdsdk::sdk::QVDSdk::ResetState();
    com::qvdsdk::sdk::Utils::isLog = false;
    player.reset();
    rt::java::JavaVM::Instance().Reset();
  }

  // Waits for the Java threads, then runs one frame.
  void Frame() {
    rt::java::JavaThreads::JoinAll();
    player->Step(0.02f);
  }

  // The texts of the calls made into the class, in order.
  static std::vector<std::string> CallsTo(const std::string& className) {
    std::vector<std::string> texts;
    for (const rt::java::JavaCall& call : rt::java::JavaVM::Instance().Calls())
      if (call.className == className) texts.push_back(call.Text());
    return texts;
  }

  std::unique_ptr<rt::Player> player;
};

}  // namespace test
