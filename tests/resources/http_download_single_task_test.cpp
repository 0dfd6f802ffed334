/*
 * Runs a HttpDownloadSingleTask against a local HTTP server and checks the events it raises while
 * the engine's player is stepped frame by frame. The environment supplies the player and the data
 * folder, and the fixture shortens the time-outs and counts both events. Each test attaches the
 * listeners before Run and then steps frames until the finished event has come.
 */
#include "resources/http_download_single_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/file_util.h"
#include "engine_fixture.h"
#include "runtime/io/file_system.h"
#include "test_http_server.h"

namespace {

using namespace std::chrono_literals;
using Tessary::FileUtil;
using Tessary::HttpDownloadSingleTask;
using Tessary::HttpDownloadTask;
using test::EngineEnvironment;
using test::TestHttpServer;

// GoogleTest takes ownership of the environment, and initialising this variable registers it
// before the tests start.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

class HttpDownloadSingleTaskTest : public testing::Test {
 protected:
  // The time-outs are static, so they would carry over into later tests without the reset in
  // TearDown.
  void SetUp() override { HttpDownloadTask::SetTimeouts({300ms, 300ms}); }
  void TearDown() override { HttpDownloadTask::SetTimeouts({}); }

  void Listen(const std::shared_ptr<HttpDownloadSingleTask>& task) {
    // Capturing a raw pointer avoids a cycle: a shared_ptr held by the task's own listener would
    // keep the task alive for good.
    task->ProcessEvent.AddListener([this, raw = task.get()](const auto& sender) {
      EXPECT_EQ(sender.get(), raw);
      ++process_;
    });
    task->FinishedEvent.AddListener([this, raw = task.get()](const auto& sender) {
      EXPECT_EQ(sender.get(), raw);
      ++finished_;
    });
  }

  int process_ = 0;
  int finished_ = 0;
};

TEST_F(HttpDownloadSingleTaskTest, ReportsEachFrameUntilTheDownloadIsDone) {
  TestHttpServer server;
  const std::string body(30000, 'i');
  server.SetReply("/index.bytes", {.body = body});
  const std::string target = (EngineEnvironment::DataFolder() / "Version/Index.bytes").string();
  auto task = std::make_shared<HttpDownloadSingleTask>(server.Url("/index.bytes"), target,
                                                       FileUtil::StringMD5(body), -1, "");
  Listen(task);
  // With its reply held back the download can't end, so the ten frames below fall within it.
  server.HoldReplies(true);
  task->Run();
  EXPECT_EQ(process_, 0) << "the first step comes a frame after Run";
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return server.in_flight() == 1; }));
  for (int frame = 0; frame < 10; ++frame) {
    EngineEnvironment::player->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(1ms);
  }
  // At least ten, because StepUntil may already have stepped frames of its own.
  EXPECT_GE(process_, 10);
  EXPECT_FALSE(task->Finished());
  EXPECT_FALSE(task->Success());

  server.HoldReplies(false);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return finished_ > 0; }));
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(task->InnerTask()->Processbytes(), 30000);
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(target).value(), body);
}

TEST_F(HttpDownloadSingleTaskTest, AFailedDownloadStillFinishes) {
  TestHttpServer server;
  const std::string target = (EngineEnvironment::DataFolder() / "Version/Missing.bytes").string();
  auto task = std::make_shared<HttpDownloadSingleTask>(server.Url("/missing"), target, "", 0, "");
  Listen(task);
  task->Run();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return finished_ > 0; }));
  EXPECT_TRUE(task->Finished());
  EXPECT_FALSE(task->Success());
  EXPECT_EQ(task->InnerTask()->Error(), "Http Download " + server.Url("/missing") +
                                            " Failed for The server answered HTTP/1.1 404 "
                                            "Not Found");
  EXPECT_FALSE(rt::FileSystem::Current().Exists(target));
  // One request and two retries, all before the finished event.
  EXPECT_EQ(server.requests().size(), 3u);
}

}  // namespace
