// The picture cache against a loopback server: one download per key with its waiters in order,
// the memory and disk caches, unchanged and refused pictures, and the two picture views.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/face_book_avatar.h"
#include "platform/face_book_avatar_helper.h"
#include "platform/remote_picture.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"
#include "test_http_server.h"

namespace {

using rt::Ref;
using rt::Texture2D;

// The cast comes before the multiplication, so the pixel count is computed as std::size_t. The
// vector holds exactly one colour per pixel, e.g. 4097 entries for a 4097 by 1 picture.
std::string Png(int width, int height, rt::Color32 color) {
  Texture2D texture(width, height);
  texture.SetPixels32(std::vector<rt::Color32>(static_cast<std::size_t>(width) * height, color));
  return texture.EncodeToPNG();
}

// Gives each test its own data folder, player and loopback server. The cache and the application
// paths are global, so SetUp redirects and clears them and TearDown puts them back; otherwise a
// picture cached by one test could answer a request of the next.
class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_paths = rt::AppPaths::Current();
    rt::AppPaths paths = saved_paths;
    paths.persistent_data_folder = data.path();
    // The paths have to point at the temporary folder before a test touches the cache, because the
    // disk cache lives under persistent_data_folder.
    rt::AppPaths::SetCurrent(paths);
    FaceBookAvatarHelper::ResetState();
    player = std::make_unique<rt::Player>();
    // Width and height differ so that a swap of the two shows up in the size checks.
    server.SetReply("/a.png", {.body = Png(2, 3, {200, 10, 10, 255})});
  }
  void TearDown() override {
    FaceBookAvatarHelper::ResetState();
    player.reset();
    rt::AppPaths::SetCurrent(saved_paths);
  }

  // Runs frames until no download of the key text is in flight.
  void Settle(const std::string& keyText) {
    // The limit is real time, not frame time: a download that never ends leaves the loop after 20
    // seconds and fails the assertion below instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FaceBookAvatarHelper::IsDownloading(keyText) &&
           std::chrono::steady_clock::now() < deadline) {
      player->Step(0.02f);
      // The short sleep lets real time pass for the server's reply; stepping alone advances only
      // the player's clock.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves only this helper, so the calling test still runs on after the failure
    // is recorded.
    ASSERT_FALSE(FaceBookAvatarHelper::IsDownloading(keyText));
  }

  int Hits(const std::string& path) const {
    int hits = 0;
    for (const test::ServedRequest& request : server.requests()) hits += request.path == path;
    return hits;
  }

  // Builds a callback that notes who was called and with what: "first" becomes "first+" when a
  // texture arrives and "first-" when none does. It keeps a reference to calls and the bare
  // pointer textures, so both vectors must outlive the download; the tests wait with Settle before
  // theirs go out of scope.
  static PictureCallback Record(std::vector<std::string>& calls, std::string name,
                                std::vector<Ref<Texture2D>>* textures = nullptr) {
    return PictureCallback{[&calls, name, textures](const Ref<Texture2D>& texture) {
                             calls.push_back(name + (texture ? "+" : "-"));
                             if (textures) textures->push_back(texture);
                           },
                           nullptr,
                           {}};
  }

  // Declared first and therefore destroyed last, so the folder is still there while the server and
  // the player go away.
  test::TempDir data;
  rt::AppPaths saved_paths;
  std::unique_ptr<rt::Player> player;
  test::TestHttpServer server;
};

TEST_F(PictureCacheTest, OneDownloadServesEveryWaiterInOrderThenTheCacheAnswersAtOnce) {
  const std::string url = server.Url("/a.png");
  std::vector<std::string> calls;
  std::vector<Ref<Texture2D>> textures;
  FaceBookAvatarHelper::DownloadAvatar("u1", url, Record(calls, "first", &textures));
  // The two calls use different entry points, but user id and address join to the same key, "u1" +
  // url, so the second call joins the running download as a waiter.
  FaceBookAvatarHelper::DownLoadCommonPicture("u1", url, Record(calls, "second", &textures));
  // Starting a download calls nobody back; the waiters hear of it only once frames run.
  EXPECT_TRUE(calls.empty());
  Settle("u1" + url);
  EXPECT_EQ(Hits("/a.png"), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first+", "second+"}));
  ASSERT_EQ(textures.size(), 2u);
  // The waiters share one texture object, not two decoded copies, so a change made through one of
  // them is seen by the other.
  EXPECT_EQ(textures[0].get(), textures[1].get());
  EXPECT_EQ(textures[0]->width(), 2);
  EXPECT_EQ(textures[0]->height(), 3);
  EXPECT_EQ(textures[0]->GetPixel(0, 0), (rt::Color32{200, 10, 10, 255}));

  // No Settle follows: the callback has to run inside this call, with the same texture and without
  // a second request.
  FaceBookAvatarHelper::DownloadAvatar("u1", url, Record(calls, "cached", &textures));
  EXPECT_EQ(calls.back(), "cached+");
  EXPECT_EQ(textures.back().get(), textures[0].get());
  EXPECT_EQ(Hits("/a.png"), 1);

  // The disk file is named by the key's GUID alone.
  const std::filesystem::path file = FaceBookAvatarHelper::CacheFile("u1" + url);
  EXPECT_EQ(file.parent_path(), data.path() / "facebook" / "picture");
  // The extension is .jpg whatever the picture's format; the bytes served here are a PNG.
  EXPECT_EQ(file.filename().string(), FaceBookAvatarHelper::CreateGUID("u1" + url).ToString() + ".jpg");
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(PictureCacheTest, ARestartFindsThePictureOnDiskAndAnUnchangedDownloadKeepsIt) {
  const std::string url = server.Url("/a.png");
  // Without a user id the key is the address alone, which is why Settle gets just url.
  FaceBookAvatarHelper::DownloadAvatar(url, {});
  Settle(url);
  // Stands for the restart: it drops what is in memory but leaves the files, so the next lookup
  // has to read from disk.
  FaceBookAvatarHelper::ResetState();

  const Ref<Texture2D> fromDisk = FaceBookAvatarHelper::GetCachedAvatar(url);
  ASSERT_TRUE(fromDisk);
  EXPECT_EQ(fromDisk->height(), 3);
  std::vector<std::string> calls;
  std::vector<Ref<Texture2D>> textures;
  // Having the picture in memory does not spare the request here: the server is asked a second
  // time. Since the bytes are the same, the waiter gets the texture that was already loaded, and
  // that texture stays alive.
  FaceBookAvatarHelper::DownloadAvatar(url, Record(calls, "again", &textures));
  Settle(url);
  EXPECT_EQ(Hits("/a.png"), 2);
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures[0].get(), fromDisk.get());
  EXPECT_TRUE(fromDisk);

  // A changed picture replaces the cached one and its file.
  server.SetReply("/a.png", {.body = Png(4, 4, {0, 0, 255, 255})});
  FaceBookAvatarHelper::DownloadAvatar(url, Record(calls, "changed", &textures));
  Settle(url);
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_NE(textures[1].get(), fromDisk.get());
  // fromDisk is const and was never reassigned. It reads as false because the cache destroyed the
  // texture it refers to, so code that holds a replaced picture has to test its Ref before use.
  EXPECT_FALSE(fromDisk);
  // Clearing memory forces the read from disk, so a width of 4 proves that the file was replaced
  // as well as the texture.
  FaceBookAvatarHelper::ResetState();
  EXPECT_EQ(FaceBookAvatarHelper::GetCachedAvatar(url)->width(), 4);
}

TEST_F(PictureCacheTest, RefusedOrFailedPicturesGiveNoneAndLogAnError) {
  // One byte over the limit, the smallest body that has to be refused for its size.
  const std::string big(FaceBookAvatarHelper::kMaxPictureBytes + 1, 'x');
  // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Cutting
  // at 40 keeps a readable header that announces 8 by 8 pixels but loses the pixel data, so
  // checking the header alone would not catch it.
  const std::string truncated = Png(8, 8, {1, 2, 3, 255}).substr(0, 40);
  server.SetReply("/truncated.png", {.body = truncated});
  // This is a well-formed PNG of a single row, so it is the width that gets it refused.
  server.SetReply("/wide.png", {.body = Png(4097, 1, {1, 2, 3, 255})});
  server.SetReply("/huge.png", {.body = big});
  server.SetReply("/text.png", {.body = "not a picture"});
  struct Case {
    std::string url;
    // Requests the server should see: 1 where the content or the reply is at fault, 0 where the
    // address scheme is turned down before anything is sent.
    int hits;
  };
  const Case cases[] = {{server.Url("/truncated.png"), 1}, {server.Url("/wide.png"), 1},
                        {server.Url("/huge.png"), 1},      {server.Url("/text.png"), 1},
                        {server.Url("/missing.png"), 1},   {"file://" + (data.path() / "x.png").string(), 0},
                        {"ftp://127.0.0.1/a.png", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A fresh capture for each case, so an error logged by an earlier one cannot satisfy the count
    // below.
    rt::LogCapture log;
    std::vector<std::string> calls;
    const std::size_t before = server.requests().size();
    FaceBookAvatarHelper::DownloadAvatar(c.url, Record(calls, "waiter"));
    Settle(c.url);
    // A refusal still answers its waiter, exactly once and without a texture.
    EXPECT_EQ(calls, (std::vector<std::string>{"waiter-"}));
    EXPECT_EQ(server.requests().size() - before, static_cast<std::size_t>(c.hits));
    EXPECT_GE(log.Count(rt::LogType::Error), 1u);
    EXPECT_FALSE(FaceBookAvatarHelper::GetCachedAvatar(c.url));
  }
}

TEST_F(PictureCacheTest, LogLinesNeverShowTheUserIdOrTheQuery) {
  rt::LogCapture log;
  const std::string url = server.Url("/a.png") + "?access_token=SECRET";
  FaceBookAvatarHelper::DownloadAvatar("uid-777", url, {});
  Settle("uid-777" + url);
  // Removing the entry brings the log lines of that path, if it writes them, into the search as
  // well.
  FaceBookAvatarHelper::RemoveCached("uid-777" + url);
  for (const rt::LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find("SECRET"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("uid-777"), std::string::npos) << entry.message;
  }
  // Proves that the capture did see the download; with an empty log the loop above would pass
  // without checking anything.
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "StartDownload ...."));
}

TEST_F(PictureCacheTest, AnAvatarDestroyedDuringItsDownloadIsNotCalled) {
  const std::string url = server.Url("/a.png");
  // The delay keeps the download in flight long enough for one avatar to be destroyed in the
  // middle of it.
  server.SetReply("/a.png", {.body = Png(2, 3, {200, 10, 10, 255}),
                             .delay = std::chrono::milliseconds(100)});
  Ref<rt::SceneObject> shown = rt::SceneObject::Create("shown");
  Ref<rt::RawImage> shownImage = shown->AddComponent<rt::RawImage>();
  Ref<FaceBookAvatar> kept = shown->AddComponent<FaceBookAvatar>();
  Ref<rt::SceneObject> gone = rt::SceneObject::Create("gone");
  gone->AddComponent<rt::RawImage>();
  Ref<FaceBookAvatar> dropped = gone->AddComponent<FaceBookAvatar>();
  player->Step(0.02f);
  // Both avatars get the same user and address, so they wait on one download under the key "u9" +
  // url. That makes the destroyed one a waiter next to a living one, and the living one must still
  // be served.
  for (const Ref<FaceBookAvatar>& avatar : {kept, dropped}) {
    avatar->SetFBUid("u9");
    avatar->SetFBAccessToken("token");
    avatar->SetFBAvaterUrl(url);
    avatar->Refresh();
  }
  // This has to come after Refresh and before Settle, so that the waiter is already registered
  // when its object goes away.
  rt::Object::DestroyImmediate(gone);
  Settle("u9" + url);
  EXPECT_FALSE(kept->isDownloading);
  ASSERT_TRUE(shownImage->texture());
  EXPECT_EQ(shownImage->texture()->width(), 2);
  EXPECT_EQ(Hits("/a.png"), 1);

  // The last unbinding of the user releases their picture from memory.
  const Ref<rt::Texture> shownTexture = shownImage->texture();
  rt::Object::DestroyImmediate(shown);
  player->Step(0.02f);
  // shownTexture does not keep the texture alive; it turns false once the cache lets the picture
  // go.
  EXPECT_FALSE(shownTexture);
}

TEST_F(PictureCacheTest, ARemotePictureWithoutExtensionFadesInEmptyAndLogs) {
  Ref<rt::SceneObject> mail = rt::SceneObject::Create("mail");
  Ref<rt::RawImage> image = mail->AddComponent<rt::RawImage>();
  Ref<RemotePicture> picture = mail->AddComponent<RemotePicture>();
  player->Step(0.02f);
  rt::LogCapture log;
  // The address has no file extension, so it is refused before a request is made. The image is
  // left without a texture and fully transparent, and the fade still runs.
  picture->Refresh("mail-1", server.Url("/pictures/banner"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "邮件图片配置错误"));
  EXPECT_FALSE(image->texture());
  EXPECT_FLOAT_EQ(image->color().a, 0.0f);
  // 40 frames of 0.02 s make 0.8 s, by which time the fade has to have reached full opacity.
  for (int i = 0; i < 40; ++i) player->Step(0.02f);
  EXPECT_FLOAT_EQ(image->color().a, 1.0f);
  EXPECT_TRUE(server.requests().empty());

  // The same component accepts a good address after the refused one; its key is the first argument
  // followed by the address.
  picture->Refresh("mail-1", server.Url("/a.png"));
  Settle("mail-1" + server.Url("/a.png"));
  EXPECT_TRUE(image->texture());
}

}  // namespace
