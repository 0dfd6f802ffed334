/*
 * Drives video playback from Lua and checks the state the scripts can read back. Each test runs a
 * script through Run, where an empty string means success, advances the player with Frames, then
 * compares expressions evaluated by Eval as text. Time moves only when Frames is called, so reads
 * made directly after a script show what the call changed at once. The controller, the plain
 * player and the dissolve effect are fetched by scripts from the same scene object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/ui/ui_components.h"
#include "runtime/video/video_player.h"
#include "scene/video_controller.h"
#include "scene/video_dissolve_effect.h"

namespace {

// Scripts drive a video controller and its player through the real binding: "screen" carries
// both and a picture, "clip" is a 2.5 s clip at 10 frames a second.
class VideoBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Tessary::OpenBindings(L);
    screen->AddComponent<rt::VideoPlayer>();
    screen->AddComponent<rt::RawImage>();
    screen->AddComponent<Quillory::VideoController>();
    test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "screen", screen);
    // Push leaves the clip on top of the Lua stack and lua_setglobal pops it again, which keeps
    // the stack empty as TearDown demands. The clip's 25 frames at 10 a second give its 2.5 s.
    rt::lua::Stack<rt::Ref<rt::VideoClip>>::Push(
        L, rt::Ref<rt::VideoClip>(std::make_shared<rt::VideoClip>(
               "intro", rt::VideoClip::Description{25, 10.0, 4, 4, 0})));
    lua_setglobal(L, "clip");
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }
  // A step of 0.1 s equals one frame of the clip, so count is also the number of clip frames that
  // pass during normal playback.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) player.Step(0.1f);
  }

  rt::Player player;
  rt::lua::State L;
  // Declared last, so the fixture lets go of this reference before the Lua state and the player
  // are destroyed.
  rt::Ref<rt::SceneObject> screen = rt::SceneObject::Create("screen");
};

TEST_F(VideoBindingsTest, ScriptsPlayAVideoWithCaptionsAndTheirCallbacks) {
  // The script must finish without an error although one callback raises 'boom': Invoke keeps that
  // error from the caller. Nil captions and a nil callback must be accepted as well.
  ASSERT_EQ(Run("v = screen:GetComponent(typeof(Quillory.VideoController))\n"
                "v.cgImage = screen:GetComponent(typeof(RawImage))\n"
                "v:SetVideoClip(clip)\n"
                "v:SetCaptions(nil)\n"
                "v:SetCaptions('0:1@caption_a')\n"
                "calls = ''\n"
                "local function note(name) return function() calls = calls .. name .. ' ' end end\n"
                "v:Play(note('start'), note('flash'), note('finish'), note('prepared'),\n"
                "       function(message) calls = calls .. 'failed ' .. message end)\n"
                "v:Invoke(function() error('boom') end)\n"
                "v:Invoke(nil)"),
            "");
  Frames(2);
  EXPECT_EQ(Eval("v.IsPrepared"), "true");
  EXPECT_EQ(Eval("v:IsPlayingVideo()"), "true");
  // Duration is a whole number, so the 2.5 s clip reads as 2.
  EXPECT_EQ(Eval("v.Duration"), "2");
  ASSERT_EQ(Run("v:Seek(0.5)"), "");
  // Seek takes a fraction of Duration, not of the clip's exact length: 0.5 * 2 = 1.0, where 2.5
  // would have given 1.25. NTime divides by the same 2.
  EXPECT_EQ(Eval("v.Time"), "1.0");
  EXPECT_EQ(Eval("v.NTime"), "0.5");
  ASSERT_EQ(Run("v:LoopVideo(true)"), "");
  EXPECT_EQ(Eval("v.IsLooping"), "true");
  // Sixteen steps add 1.6 s to the position of 1.0 s, which passes the clip's end at 2.5 s.
  Frames(16);
  // Neither the prepared nor the failure callback may show up, and finish is noted a single time
  // even with looping on.
  EXPECT_EQ(Eval("calls"), "start flash finish ");

  ASSERT_EQ(Run("v:PauseVideo()"), "");
  EXPECT_EQ(Eval("v.IsPlaying"), "false");
  ASSERT_EQ(Run("v:RestartVideo()"), "");
  // Read without a frame in between, so the restart must reset the time at once.
  EXPECT_EQ(Eval("v.Time"), "0.0");
  ASSERT_EQ(Run("v:StopVideo()"), "");
  EXPECT_EQ(Eval("v.IsPrepared"), "false");
}

TEST_F(VideoBindingsTest, ScriptsReachThePlayerTheDissolveAndTheFields) {
  ASSERT_EQ(Run("p = screen:GetComponent(typeof(VideoPlayer))\n"
                "p.clip = clip\n"
                "p:Play()"),
            "");
  Frames(1);
  ASSERT_EQ(Run("p.frame = 12"), "");
  // Frame 12 at 10 frames a second is 1.2 s; setting the frame moves the time with it.
  EXPECT_EQ(Eval("p.time"), "1.2");
  EXPECT_EQ(Eval("p.frameCount"), "25");
  EXPECT_EQ(Eval("clip.length"), "2.5");
  ASSERT_EQ(Run("v = screen:GetComponent(typeof(Quillory.VideoController))\n"
                "v.noPlayAfterPrepare = true\n"
                "v.cgImage = screen:GetComponent(typeof(RawImage))\n"
                "v:AddDissolveEffect()\n"
                "d = screen:GetComponent(typeof(Quillory.VideoDissolveEffect))\n"
                "d:Play(0, function() dissolved = true end, 100)"),
            "");
  Frames(2);
  EXPECT_EQ(Eval("dissolved"), "true");
  EXPECT_EQ(Eval("v.noPlayAfterPrepare"), "true");
  // Lua compares userdata by identity unless the binding defines equality, so this checks that the
  // same player reached by two routes counts as equal.
  EXPECT_EQ(Eval("v.video == p"), "true");
}

}  // namespace
