/*
 * Downloads sets of files from a test HTTP server through HttpDownloadFilesTask, and checks how
 * many run at once, how progress is counted and how failures are reported. Files are added first,
 * Run is called, and the task then advances as the tests step the player's frames. Holding the
 * server's replies freezes the downloads in flight, which makes the limit on them observable. The
 * fixture's listeners record the events, and a test knows the task has ended by the finished
 * count.
 */
#include "resources/http_download_files_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_util.h"
#include "engine_fixture.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/file_system.h"
#include "test_http_server.h"

namespace {

using namespace std::chrono_literals;
using Tessary::FileUtil;
using Tessary::HttpDownloadFilesTask;
using Tessary::HttpDownloadTask;
using test::EngineEnvironment;
using test::Reply;
using test::TestHttpServer;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

std::string Body(std::size_t size, char seed) {
  std::string body(size, seed);
  // The content depends only on size and seed, so a test can build it again to compare instead of
  // keeping it. The letters set every 97 bytes vary with position (A at 0, T at 97, M at 194), so
  // a piece written at the wrong offset is likely to show.
  for (std::size_t i = 0; i < size; i += 97) body[i] = static_cast<char>('A' + i % 26);
  return body;
}

std::string Target(const std::string& name) {
  // This folder isn't emptied between tests, so each test uses file names of its own.
  return (EngineEnvironment::DataFolder() / "files" / name).string();
}

// What the events of one task delivered.
struct Events {
  int process = 0;
  int finished = 0;
  // Holds the fraction seen at each progress event, in order.
  std::vector<float> exact;
};

class HttpDownloadFilesTaskTest : public testing::Test {
 protected:
  // The timeouts are static and so apply to every download in the program, which is why tear-down
  // puts the defaults back.
  void SetUp() override { HttpDownloadTask::SetTimeouts({300ms, 300ms}); }
  void TearDown() override { HttpDownloadTask::SetTimeouts({}); }

  void Listen(const std::shared_ptr<HttpDownloadFilesTask>& task) {
    // The listener is stored in the task's own event. Capturing the shared pointer would make the
    // task own itself and never be freed, so a raw pointer is captured.
    task->ProcessEvent.AddListener([this, raw = task.get()](const auto& sender) {
      EXPECT_EQ(sender.get(), raw);
      ++events_.process;
      events_.exact.push_back(raw->ProcessExact());
    });
    task->FinishedEvent.AddListener([this, raw = task.get()](const auto& sender) {
      EXPECT_EQ(sender.get(), raw);
      EXPECT_TRUE(raw->Finished());
      ++events_.finished;
    });
  }

  bool RunToEnd(const std::shared_ptr<HttpDownloadFilesTask>& task) {
    // Listeners go in before Run so that no event can be missed. The result is false if the task
    // hasn't finished within the ten seconds StepUntil allows.
    Listen(task);
    task->Run();
    return EngineEnvironment::StepUntil([&] { return events_.finished > 0; });
  }

  Events events_;
};

TEST_F(HttpDownloadFilesTaskTest, KeepsSixInFlightAndStartsTheSeventhWhenOneIsDone) {
  TestHttpServer server;
  auto task = std::make_shared<HttpDownloadFilesTask>();
  std::int64_t total = 0;
  for (int i = 0; i < 7; ++i) {
    // Sizes run from 5000 to 11000 bytes, 56000 in all, so that a miscounted file changes the
    // total.
    const std::string body = Body(5000 + 1000 * i, static_cast<char>('a' + i));
    const std::string path = "/f" + std::to_string(i);
    server.SetReply(path, {.body = body});
    task->AddFileInfo(server.Url(path), Target("f" + std::to_string(i) + ".x"),
                      FileUtil::StringMD5(body), static_cast<int>(body.size()), "");
    total += static_cast<std::int64_t>(body.size());
  }
  EXPECT_EQ(task->TotalFileCount(), 7);
  EXPECT_EQ(task->TotalFileSize(), total);
  EXPECT_EQ(task->MaxLoadingSession(), 6);
  EXPECT_EQ(task->ProcessExact(), 0.0f);

  // Replies are held before the start, so the first downloads can't end and make room before the
  // limit is seen.
  server.HoldReplies(true);
  Listen(task);
  task->Run();
  // No frame is stepped during this sleep; downloads begin only once frames pass.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(server.in_flight(), 0) << "nothing starts inside Run";
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return server.in_flight() == 6; }));
  // However many frames pass, the seventh waits while six are held.
  for (int frame = 0; frame < 30; ++frame) {
    EngineEnvironment::player->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(server.in_flight(), 6);
  EXPECT_EQ(server.requests().size(), 6u);
  // The loop alone steps 30 frames and more came before it, so progress is reported even in frames
  // where no byte arrives.
  EXPECT_GT(events_.process, 30);
  EXPECT_FALSE(task->Finished());

  server.HoldReplies(false);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return events_.finished > 0; }));
  // The peak covers the handover too: the seventh request must not overlap with six others.
  EXPECT_EQ(server.max_in_flight(), 6);
  EXPECT_EQ(server.requests().size(), 7u);
  // Files start in the order they were added, so the last one added is the last one requested.
  EXPECT_EQ(server.requests().back().path, "/f6");
  EXPECT_EQ(events_.finished, 1);
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(task->ProcessFileCount(), 7);
  EXPECT_EQ(task->Processbytes(), total);
  EXPECT_EQ(task->ProcessExact(), 1.0f);
  EXPECT_TRUE(task->ErrorList().empty());
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rt::FileSystem::Current().ReadFile(Target("f" + std::to_string(i) + ".x")).value(),
              Body(5000 + 1000 * i, static_cast<char>('a' + i)));
  }
}

TEST_F(HttpDownloadFilesTaskTest, AnEndedDownloadStartsTheNextWithoutWaitingForAFrame) {
  TestHttpServer server;
  auto task = std::make_shared<HttpDownloadFilesTask>();
  for (int i = 0; i < 8; ++i) {
    const std::string path = "/n" + std::to_string(i);
    const std::string body = Body(3000, static_cast<char>('a' + i));
    server.SetReply(path, {.body = body});
    task->AddFileInfo(server.Url(path), Target("n" + std::to_string(i) + ".x"),
                      FileUtil::StringMD5(body), static_cast<int>(body.size()), "");
  }
  server.HoldReplies(true);
  Listen(task);
  task->Run();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return server.in_flight() == 6; }));

  // No frame passes from here until both waiting downloads have been asked for.
  server.HoldReplies(false);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // The player isn't stepped in this loop, so the last two requests can only come from the ending
  // of earlier downloads.
  while (server.requests().size() < 8 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(server.requests().size(), 8u);
  EXPECT_LE(server.max_in_flight(), 6);
  EXPECT_EQ(events_.finished, 0) << "the counts wait for the next frame";

  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return events_.finished > 0; }));
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(task->ProcessFileCount(), 8);
  EXPECT_EQ(task->Processbytes(), 8 * 3000);
  EXPECT_TRUE(task->ErrorList().empty());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rt::FileSystem::Current().ReadFile(Target("n" + std::to_string(i) + ".x")).value(),
              Body(3000, static_cast<char>('a' + i)));
  }
}

TEST_F(HttpDownloadFilesTaskTest, FailuresAreListedAndTheTaskGoesOnToTheEnd) {
  TestHttpServer server;
  const std::string good = Body(3000, 'g');
  server.SetReply("/good", {.body = good});
  server.SetReply("/bad-md5", {.body = Body(2000, 'b')});
  const std::string old_content = "old";
  // An earlier file at the target shows what a failed download does to existing content.
  ASSERT_TRUE(FileUtil::CreateDirectory(Target("bad.x")));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(Target("bad.x"), old_content, false));

  rt::LogCapture log;
  auto task = std::make_shared<HttpDownloadFilesTask>();
  task->AddFileInfo("", Target("no-url.x"), "", 10, "");
  task->AddFileInfo(server.Url("/missing"), Target("missing.x"), "", 100, "");
  task->AddFileInfo(server.Url("/good"), Target("good.x"), FileUtil::StringMD5(good), 3000, "");
  task->AddFileInfo(server.Url("/bad-md5"), Target("bad.x"), FileUtil::StringMD5("x"), 2000, "");
  // The URL works here, but without a target path the file is refused on being added, like the one
  // without a URL above.
  task->AddFileInfo(server.Url("/good"), "", "", 10, "");
  // Reported at once, not counted.
  ASSERT_EQ(task->ErrorList().size(), 2u);
  EXPECT_EQ(task->ErrorList()[0], "Failed Download " + Target("no-url.x") + " at ");
  EXPECT_EQ(task->ErrorList()[1], "Failed Download  at " + server.Url("/good"));
  EXPECT_EQ(task->TotalFileCount(), 3);
  // 100 + 3000 + 2000: the sizes of 10 declared by the two refused files are left out.
  EXPECT_EQ(task->TotalFileSize(), 5100);

  ASSERT_TRUE(RunToEnd(task));
  EXPECT_FALSE(task->Success());
  EXPECT_EQ(task->ProcessFileCount(), 1);
  // Bytes of the download that failed its MD5 check don't stay in the count, although its 2000
  // bytes were served.
  EXPECT_EQ(task->Processbytes(), 3000);
  ASSERT_EQ(task->ErrorList().size(), 4u);
  // The first two messages were logged on adding, in a fixed order. The later ones come from
  // parallel downloads that may end in either order, so they are sorted before comparing.
  std::vector<std::string> later(task->ErrorList().begin() + 2, task->ErrorList().end());
  std::sort(later.begin(), later.end());
  EXPECT_EQ(later, (std::vector<std::string>{
                       "Failed Download " + Target("bad.x") + " at " + server.Url("/bad-md5"),
                       "Failed Download " + Target("missing.x") + " at " + server.Url("/missing"),
                   }));
  for (const std::string& message : task->ErrorList())
    EXPECT_TRUE(log.Contains(rt::LogType::Error, message)) << message;
  // The content that failed its check never replaced the earlier file.
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(Target("bad.x")).value(), old_content);
  EXPECT_FALSE(rt::FileSystem::Current().Exists(Target("missing.x")));
  EXPECT_EQ(rt::FileSystem::Current().ReadFile(Target("good.x")).value(), good);
}

TEST_F(HttpDownloadFilesTaskTest, ARecordWithoutUrlDoesNotByItselfFailTheTask) {
  TestHttpServer server;
  server.SetReply("/a", {.body = "abc"});
  auto task = std::make_shared<HttpDownloadFilesTask>();
  task->AddFileInfo("", Target("none.x"), "", 0, "");
  task->AddFileInfo(server.Url("/a"), Target("a.x"), "", 0, "");
  // Every record declares size 0: the fraction is 1 from the start and stays there.
  EXPECT_EQ(task->ProcessExact(), 1.0f);
  ASSERT_TRUE(RunToEnd(task));
  // Success and the error list answer different questions: a file refused on being added leaves a
  // message, but only failed downloads clear Success. A caller that needs every file must look at
  // both.
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(task->ErrorList().size(), 1u);
  EXPECT_EQ(task->ProcessExact(), 1.0f);
  for (const float exact : events_.exact) EXPECT_EQ(exact, 1.0f);
}

TEST_F(HttpDownloadFilesTaskTest, ProgressCountsTheBytesOfRunningDownloads) {
  TestHttpServer server;
  const std::string body = Body(40000, 's');
  // Ten pieces with 30 ms between them spread the body over many frames, so some progress event
  // falls in the middle.
  server.SetReply("/slow", {.body = body, .piece_size = 4000, .piece_delay = 30ms});
  auto task = std::make_shared<HttpDownloadFilesTask>();
  // Declared at half its size: the fraction passes 1.
  task->AddFileInfo(server.Url("/slow"), Target("slow.x"), "", 20000, "");
  ASSERT_TRUE(RunToEnd(task));
  EXPECT_TRUE(task->Success());
  // The fraction ends at 40000 / 20000 = 2, so a value strictly between 0 and 2 is a partly
  // received body.
  EXPECT_TRUE(std::any_of(events_.exact.begin(), events_.exact.end(), [](float exact) {
    return exact > 0.0f && exact < 2.0f;
  })) << "some frame saw part of the body";
  EXPECT_EQ(task->Processbytes(), 40000);
  // The fraction is not capped at 1, so code that shows it has to allow for a wrong declared size.
  EXPECT_EQ(task->ProcessExact(), 2.0f);
}

TEST_F(HttpDownloadFilesTaskTest, AnEmptyTaskFinishesWithoutAProgressEvent) {
  auto task = std::make_shared<HttpDownloadFilesTask>();
  // The finished event still comes with nothing to download, so a caller waiting for it isn't left
  // hanging.
  ASSERT_TRUE(RunToEnd(task));
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(events_.process, 0);
}

}  // namespace
