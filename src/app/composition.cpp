/*
 * Wires the program together by deciding which concrete classes and functions the engine, the
 * runtime and the UI work with. The Install functions put a factory, per-frame passes, SDK fakes
 * and look-up functions where other code finds them, while RegisterHostTypes fills the type tables
 * and queues the Lua bindings. The shared state lives in those registries and in MainApplication's
 * static members; this code keeps no more than once-flags. The calls belong at start-up, the
 * factory before the engine's Init and the types before the first scene.
 */
#include "app/composition.h"

#include <memory>
#include <mutex>

#include "app/app_bindings.h"
#include "app/build_date.h"
#include "app/launcher.h"
#include "app/main_application.h"
#include "app/unload_splash.h"
#include "engine/engine_behaviour.h"
#include "engine/engine_system.h"
#include "engine/logic_context.h"
#include "engine/lua_behaviour.h"
#include "engine/lua_scene_manager.h"
#include "engine/manager_factory.h"
#include "lua/dev_launcher.h"
#include "lua/lua_file_watcher.h"
#include "lua/lua_script_mgr.h"
#include "platform/app_tracking.h"
#include "platform/face_book_avatar.h"
#include "platform/remote_picture.h"
#include "resources/asset_loader_util.h"
#include "resources/file_manager.h"
#include "resources/resource_manager.h"
#include "runtime/anim/anim_types.h"
#include "runtime/anim/animation_event_receivers.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/prefab.h"
#include "runtime/core/layer_mask.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/render/render_types.h"
#include "runtime/render/renderer_visibility.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_types.h"
#include "runtime/tween/tweens.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "runtime/ui/ui_components.h"
#include "runtime/video/video_player.h"
#include "scene/building_sort.h"
#include "scene/building_transparent_manager.h"
#include "scene/camera_follow.h"
#include "scene/children_fade.h"
#include "scene/crow_fly.h"
#include "scene/drag_and_raycast.h"
#include "scene/dynamic_animator_ctrl.h"
#include "scene/event_trigger_pass_through.h"
#include "scene/group_effect_ctrl.h"
#include "scene/npc_path_move.h"
#include "scene/pick_object.h"
#include "scene/player_raycaster.h"
#include "scene/puppet_brain.h"
#include "scene/region_effect.h"
#include "scene/region_effect_gui.h"
#include "scene/unlock_action_base.h"
#include "scene/video_controller.h"
#include "scene/video_dissolve_effect.h"
#include "ui/animation_event_handler.h"
#include "ui/base_fader.h"
#include "ui/bone_follower.h"
#include "ui/bubble_text.h"
#include "ui/canvas_auto_scale.h"
#include "ui/cartoon_ctrl.h"
#include "ui/content_size_fitter_ctrl.h"
#include "ui/curve_asset.h"
#include "ui/dragable_in_scroll_rect.h"
#include "ui/effect_extension.h"
#include "ui/fading_msg.h"
#include "ui/fbx_transparency.h"
#include "ui/fps_counter.h"
#include "ui/game_util.h"
#include "ui/gizmos_helper.h"
#include "ui/graphic_fader.h"
#include "ui/grid_page_view.h"
#include "ui/localization.h"
#include "ui/localization_types.h"
#include "ui/mesh_renderer_agent.h"
#include "ui/object_manager.h"
#include "ui/panel_fader.h"
#include "ui/particle_move.h"
#include "ui/pointer_types.h"
#include "ui/pool_object.h"
#include "ui/post_effect_passes.h"
#include "ui/progress_bar_text_setter.h"
#include "ui/progress_handler.h"
#include "ui/raw_image_agent.h"
#include "ui/render_after_post_effect.h"
#include "ui/reward_container.h"
#include "ui/rotation_controller.h"
#include "ui/scroll_list_renderer.h"
#include "ui/scroll_view_item_seeker.h"
#include "ui/set_canvas_bounds.h"
#include "ui/shrink_text.h"
#include "ui/skeleton_animation_ctrl.h"
#include "ui/skeleton_graphic_ctrl.h"
#include "ui/skeleton_random_delay.h"
#include "ui/sprite_atalas_pos_setter.h"
#include "ui/sprite_collection.h"
#include "ui/sprite_database.h"
#include "ui/sprite_renderer_auto_size.h"
#include "ui/talk_msg_locator.h"
#include "ui/text_spacing.h"
#include "ui/texture_atlas_manager.h"
#include "ui/turn_table_component.h"
#include "ui/ui_text_number_animation.h"
#include "ui/uv_scroll.h"

#ifdef WENDMOOR_SDK_FAKES
#include "runtime/core/debug_log.h"
#include "runtime/java/fakes/ads_sdk_fake.h"
#include "runtime/java/fakes/analytics_sdk_fake.h"
#include "runtime/java/fakes/desk_sdk_fake.h"
#include "runtime/java/fakes/local_notifications_fake.h"
#include "runtime/java/fakes/payment_sdk_fake.h"
#include "runtime/java/fakes/qvd_sdk_fake.h"
#include "runtime/java/fakes/social_sdk_fake.h"
#endif

namespace Quillory {
namespace {

// Has no state of its own: each call makes a fresh manager and gives the caller shared ownership.
// The two managers don't hold each other; what the file manager passes to the resource manager
// goes through the engine.
class EngineManagerFactory final : public Tessary::ManagerFactory {
 public:
  std::shared_ptr<Tessary::BaseResourceManager> CreateResourceManager(
      Tessary::EngineSystem& engine) override {
    auto manager = std::make_shared<Tessary::ResourceManager>();
    // Init runs before the pointer is returned, so the caller never gets a manager that hasn't
    // been given its engine.
    manager->Init(engine);
    return manager;
  }

  std::shared_ptr<Tessary::FileManager> CreateFileManager(Tessary::EngineSystem& engine) override {
    auto manager = std::make_shared<Tessary::FileManager>();
    manager->Init(engine);
    // The engine outlives its managers.
    manager->SetIndicesHandOver(
        [&engine](const std::shared_ptr<Tessary::ResBundleIndices>& indices) {
          // The lambda holds the engine and asks it anew each time, so the indices reach whichever
          // resource manager is set at that moment. Capturing the manager itself would fix the
          // hand-over to the one present at creation. While there is none, the indices are not
          // passed on.
          if (const auto& resources = engine.ResourceManager()) resources->SetResIndices(indices);
        });
    return manager;
  }
};

}  // namespace

void InstallManagerFactory() {
  // There is no once-flag here, unlike in InstallSdkStandIns and RegisterHostTypes: a second call
  // makes another factory and passes it to SetCurrent again.
  Tessary::ManagerFactory::SetCurrent(std::make_shared<EngineManagerFactory>());
}

namespace {

// A behaviour that scene files may name.
template <class T>
void RegisterBehaviour(const char* name) {
  // Each type gets two entries, one under its name and one by the type alone. The name is data
  // that scene files contain, so the class can be renamed freely, while changing the string breaks
  // the files that use it. The helper returns nothing, so a type with properties can't use it and
  // is written out in full.
  rt::TypeRegistry::Register<T>(name);
  rt::ComponentAdders::Register<T>();
}

// The speech bubble, text effects, progress bars and the bubble-text fitting, with the settings
// their content sets.
void RegisterTextBehaviours() {
  // Types with settings repeat the two steps of RegisterBehaviour, with the Property calls chained
  // to the first. The ComponentAdders line after each chain is easy to forget when a type is
  // added.
  rt::TypeRegistry::Register<TalkMsgLocator>("TalkMsgLocator")
      .Property("OffsetX", &TalkMsgLocator::OffsetX)
      .Property("OffsetY", &TalkMsgLocator::OffsetY);
  rt::ComponentAdders::Register<TalkMsgLocator>();
  rt::TypeRegistry::Register<FadingMsg>("FadingMsg")
      .Property("Lhs", &FadingMsg::Lhs)
      .Property("Rhs", &FadingMsg::Rhs)
      .Property("Duration", &FadingMsg::Duration);
  rt::ComponentAdders::Register<FadingMsg>();
  rt::TypeRegistry::Register<UITextNumberAnimation>("UITextNumberAnimation")
      .Property("duration", &UITextNumberAnimation::duration)
      .Property("startNum", &UITextNumberAnimation::startNum)
      .Property("endNum", &UITextNumberAnimation::endNum)
      .Property("deltaNum", &UITextNumberAnimation::deltaNum);
  rt::ComponentAdders::Register<UITextNumberAnimation>();
  rt::TypeRegistry::Register<ProgressBarTextSetter>("Quillory.ProgressBarTextSetter")
      .Property("notCompleteColor", &ProgressBarTextSetter::notCompleteColor)
      .Property("completeColor", &ProgressBarTextSetter::completeColor);
  rt::ComponentAdders::Register<ProgressBarTextSetter>();
  rt::TypeRegistry::Register<ProgressHandler>("Quillory.ProgressHandler")
      .Property("duration", &ProgressHandler::duration);
  rt::ComponentAdders::Register<ProgressHandler>();
  // Spacing comes with a setter, so a value from content goes through SetSpacing. The other
  // properties in this function name one member each.
  rt::TypeRegistry::Register<TextSpacing>("TextSpacing")
      .Property("Spacing", &TextSpacing::Spacing, &TextSpacing::SetSpacing);
  rt::ComponentAdders::Register<TextSpacing>();
  rt::TypeRegistry::Register<ContentSizeFitterCtrl>("Quillory.ContentSizeFitterCtrl")
      .Property("m_nMaxWidth", &ContentSizeFitterCtrl::m_nMaxWidth);
  rt::ComponentAdders::Register<ContentSizeFitterCtrl>();
  RegisterBehaviour<BubbleText>("Quillory.BubbleText");
  RegisterBehaviour<ShrinkText>("ShrinkText");
}

// The video player and the video controller with its dissolve, with the settings scene files set.
void RegisterVideoBehaviours() {
  using rt::VideoPlayer;
  // All four player properties come with setters, so loading a scene takes the same path as
  // calling SetClip or SetUrl from code. The VideoController properties below name their members
  // directly.
  rt::TypeRegistry::Register<VideoPlayer>("rt.VideoPlayer")
      .Property("clip", &VideoPlayer::clip, &VideoPlayer::SetClip)
      .Property("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
      .Property("isLooping", &VideoPlayer::isLooping, &VideoPlayer::SetLooping)
      .Property("playbackSpeed", &VideoPlayer::playbackSpeed, &VideoPlayer::SetPlaybackSpeed);
  rt::ComponentAdders::Register<VideoPlayer>();
  using Quillory::VideoController;
  rt::TypeRegistry::Register<VideoController>("Quillory.VideoController")
      .Property("video", &VideoController::video)
      .Property("captions", &VideoController::captions)
      .Property("cgImage", &VideoController::cgImage)
      .Property("noPlayAfterPrepare", &VideoController::noPlayAfterPrepare);
  rt::ComponentAdders::Register<VideoController>();
  RegisterBehaviour<Quillory::VideoDissolveEffect>("Quillory.VideoDissolveEffect");
}

// The screen post effects by name, their shaders and the CPU passes of gray and blur.
void RegisterPostEffects() {
  using namespace XEffect::tools;
  PostEffectPasses::Register();
  RegisterBehaviour<CircleWipe>("XEffect.tools.CircleWipe");
  RegisterBehaviour<CircleWipeCircle>("XEffect.tools.CircleWipeCircle");
  RegisterBehaviour<DissolveWipe>("XEffect.tools.DissolveWipe");
  RegisterBehaviour<DistortEffect>("XEffect.tools.DistortEffect");
  RegisterBehaviour<DreamEffect>("XEffect.tools.DreamEffect");
  RegisterBehaviour<GrayEffect>("XEffect.tools.GrayEffect");
  RegisterBehaviour<LineEffect>("XEffect.tools.LineEffect");
  RegisterBehaviour<BlurEffect>("XEffect.tools.BlurEffect");
  // Registered without its C++ namespace, unlike the effects above, whose names spell theirs out.
  // A registered name therefore can't be derived from the class and has to be looked up here.
  RegisterBehaviour<Quillory::RenderAfterPostEffect>("RenderAfterPostEffect");
}

// The skeleton controllers, the model-animation companions and the small scene effects, with
// their authored settings.
void RegisterSkeletonCtrls() {
  RegisterBehaviour<SkeletonAnimationCtrl>("Quillory.SkeletonAnimationCtrl");
  RegisterBehaviour<SkeletonGraphicCtrl>("Quillory.SkeletonGraphicCtrl");
  RegisterBehaviour<AnimationEventHandler>("Quillory.AnimationEventHandler");
  // The registration above makes the component nameable; these two entries lead from an event name
  // to one of its methods. The strings have to equal the names the events use, whatever the
  // methods are called in C++.
  rt::AnimationEventReceivers::Register("OnAnimationStart",
                                        &AnimationEventHandler::OnAnimationStart);
  rt::AnimationEventReceivers::Register("OnAnimationComplete",
                                        &AnimationEventHandler::OnAnimationComplete);
  rt::TypeRegistry::Register<SkeletonRandomDelay>("SkeletonRandomDelay")
      .Property("min", &SkeletonRandomDelay::min)
      .Property("max", &SkeletonRandomDelay::max);
  rt::ComponentAdders::Register<SkeletonRandomDelay>();
  rt::TypeRegistry::Register<BoneFollower>("BoneFollower")
      .Property("target", &BoneFollower::target)
      .Property("bone", &BoneFollower::bone)
      .Property("distance", &BoneFollower::distance)
      .Property("offset", &BoneFollower::offset);
  rt::ComponentAdders::Register<BoneFollower>();
  RegisterBehaviour<FbxTransparency>("FbxTransparency");
  rt::TypeRegistry::Register<RotationController>("RotationController")
      .Property("speedX", &RotationController::speedX)
      .Property("speedY", &RotationController::speedY)
      .Property("speedZ", &RotationController::speedZ);
  rt::ComponentAdders::Register<RotationController>();
  rt::TypeRegistry::Register<UVScroll>("UVScroll")
      .Property("materials", &UVScroll::materials)
      .Property("speedsY", &UVScroll::speedsY);
  rt::ComponentAdders::Register<UVScroll>();
  rt::TypeRegistry::Register<ParticleMove>("ParticleMove")
      .Property("boarder", &ParticleMove::boarder)
      .Property("cam", &ParticleMove::cam)
      .Property("viewRect", &ParticleMove::viewRect);
  rt::ComponentAdders::Register<ParticleMove>();
  // The layer call that follows belongs to this controller. Layer n is bit n of a mask, so layer 8
  // is 1 << 8 = 256; moving the name to layer 9 would need a camera mask of 512.
  RegisterBehaviour<Quillory::CartoonCtrl>("Quillory.CartoonCtrl");
  // The project's layer that the cut-scene camera draws alone (culling mask 256).
  rt::LayerMask::SetLayerName(8, Quillory::CartoonCtrl::LayerName);
  // The last three types are data and not components, so they have a Factory and no
  // ComponentAdders line. They go from the inside out: key frames make up a curve, and CurveAsset
  // carries a curve.
  rt::TypeRegistry::Register<rt::Keyframe>("rt.Keyframe")
      .Factory()
      .Property("time", &rt::Keyframe::time)
      .Property("value", &rt::Keyframe::value)
      .Property("inTangent", &rt::Keyframe::inTangent)
      .Property("outTangent", &rt::Keyframe::outTangent);
  rt::TypeRegistry::Register<rt::AnimationCurve>("rt.AnimationCurve")
      .Factory()
      .Property("keys", &rt::AnimationCurve::keys, &rt::AnimationCurve::SetKeys);
  rt::TypeRegistry::Register<CurveAsset>("CurveAsset")
      .Factory()
      .Property("curve", &CurveAsset::curve);
}

}  // namespace

// Neither this nor the two functions below remember the players they were given: each call
// attaches again, so keeping to one call per player is up to the caller.
void InstallTweenUpdates(rt::Player& player) { rt::Tweens::Attach(player); }

void InstallAnimatorUpdates(rt::Player& player) { rt::Animators::Attach(player); }

void InstallRenderPasses(rt::Player& player) {
  // Visibility goes first because the skeletons' culling works from its result. With the two lines
  // swapped, culling would be attached ahead of the data it depends on.
  rt::RendererVisibility::Attach(player);
  rt::SkeletonAnimation::AttachCulling(player);
}

// The fakes' headers are included under the same macro, so a build without it neither needs them
// nor refers to the fakes.
void InstallSdkStandIns() {
#ifdef WENDMOOR_SDK_FAKES
  // A concurrent call waits until the first has finished, so no caller goes on with half of the
  // fakes registered. If a registration throws, the flag stays unset and the next call starts
  // again from the first one.
  static std::once_flag once;
  std::call_once(once, [] {
    rt::java::fakes::QvdSdkFake::Register();
    rt::java::fakes::AnalyticsSdkFake::Register();
    rt::java::fakes::PaymentSdkFake::Register();
    rt::java::fakes::AdsSdkFake::Register();
    rt::java::fakes::SocialSdkFake::Register();
    rt::java::fakes::DeskSdkFake::Register();
    rt::java::fakes::LocalNotificationsFake::Register();
    rt::Debug::LogWarning(
        "*** SDK STAND-INS ARE BUILT IN: attribution, analytics, push messages, payments, ads, "
        "social login, the support desk and local notifications go to fakes. "
        "This build must not ship (configure with -DWENDMOOR_SDK_FAKES=OFF). ***");
  });
#endif
}

void InstallUiServices() {
  // The helpers get a function and not the scheduler itself. Lua can assign
  // MainApplication::scheduler through the "scheduler" property in app_bindings.cpp, and reading
  // the member on each call means that a replacement takes effect without installing anything
  // again. The two scheduler sources below work the same way.
  GameUtil::SetSchedulerSource([] { return MainApplication::scheduler; });
  // Localization::Instance() is called when a name arrives and not during installation, so this
  // function doesn't touch the text table itself.
  LogicContext::SetUserNameListener([](const std::string& userName) {
    Localization::Instance()->SetTransferValue("$playername", userName);
  });
  PuppetBrain::SetSchedulerSource([] { return MainApplication::scheduler; });
  UnlockActionBase::SetSchedulerSource([] { return MainApplication::scheduler; });
  // Gives the runtime's prefab code access to assets without tying it to the asset loader. The
  // path goes through unchanged, and the result of GetAsset is returned as it is.
  rt::Prefab::SetAssetSource(
      [](const std::string& path) { return Tessary::AssetLoaderUtil::GetAsset(path); });
}

void RegisterHostTypes() {
  static std::once_flag once;
  // The flag also protects the last line of the block: without it, a second call to
  // RegisterHostTypes would add OpenAppBindings to the Lua registrations twice.
  std::call_once(once, [] {
    // This call and the others without a name argument carry their type names themselves, so a
    // type that isn't spelled out in this block may still be registered by it.
    rt::RegisterUiTypes();
    rt::RegisterRenderTypes();
    rt::RegisterPhysicsTypes();
    rt::RegisterAnimTypes();
    RegisterPointerTypes();
    PuppetBrain::RegisterBrains();
    ChildrenFade::Register();
    RegisterBehaviour<Tessary::DynamicAnimatorCtrl>("Tessary.DynamicAnimatorCtrl");
    RegisterBehaviour<Tessary::TobrinDynamicAnimatorCtrl>("Tessary.TobrinDynamicAnimatorCtrl");
    RegisterBehaviour<NpcPathMove>("Quillory.NpcPathMove");
    RegisterBehaviour<CrowFly>("Quillory.CrowFly");
    rt::TypeRegistry::Register<PickObject>("PickObject")
        .Property("intData", &PickObject::intData)
        .Property("strData", &PickObject::strData)
        .Property("strData2", &PickObject::strData2);
    rt::ComponentAdders::Register<PickObject>();
    RegisterBehaviour<EventTriggerPassThrough>("EventTriggerPassThrough");
    RegisterBehaviour<CameraFollow>("Quillory.CameraFollow");
    rt::TypeRegistry::Register<DragAndRaycast>("DragAndRaycast")
        .Property("layerMask", &DragAndRaycast::layerMask);
    rt::ComponentAdders::Register<DragAndRaycast>();
    RegisterBehaviour<BuildingSort>("BuildingSort");
    RegisterBehaviour<BuildingTransparentManager>("Quillory.BuildingTransparentManager");
    rt::TypeRegistry::Register<PlayerRaycaster>("Quillory.PlayerRaycaster")
        .Property("distance", &PlayerRaycaster::distance);
    rt::ComponentAdders::Register<PlayerRaycaster>();
    GroupEffectCtrl::RegisterTypes();
    RegisterBehaviour<RegionEffect>("RegionEffect");
    RegisterBehaviour<RegionEffectGUI>("RegionEffectGUI");
    rt::TypeRegistry::Register<BindingObject>("BindingObject").Property("id", &BindingObject::id);
    rt::ComponentAdders::Register<BindingObject>();
    rt::RegisterSkeletonTypes();
    // This function, RegisterPostEffects, RegisterTextBehaviours and RegisterVideoBehaviours have
    // no guard of their own; they rely on being called from inside this block.
    RegisterSkeletonCtrls();
    RegisterPostEffects();
    RegisterBehaviour<Launcher>("Quillory.Launcher");
    RegisterBehaviour<UnloadSplash>("UnloadSplash");
    RegisterBehaviour<BuildDate>("BuildDate");
    RegisterBehaviour<EngineBehaviour>("EngineBehaviour");
    RegisterBehaviour<DevLauncher>("Quillory.DevLauncher");
    RegisterBehaviour<LuaFileWatcher>("LuaFileWatcher");
    RegisterBehaviour<FaceBookAvatar>("FaceBookAvatar");
    RegisterBehaviour<RemotePicture>("RemotePicture");
    RegisterBehaviour<Features::AppTracking::AppTrackingAuthorization>(
        "Features.AppTracking.AppTrackingAuthorization");
    RegisterBehaviour<BaseFader>("Quillory.BaseFader");
    RegisterBehaviour<GraphicFader>("GraphicFader");
    RegisterBehaviour<CanvasAutoScale>("CanvasAutoScale");
    RegisterBehaviour<SetCanvasBounds>("Quillory.SetCanvasBounds");
    RegisterLocalizationTypes();
    RegisterBehaviour<TextureAtlasManager>("TextureAtlasManager");
    RegisterBehaviour<RawImageAgent>("RawImageAgent");
    RegisterBehaviour<MeshRendererAgent>("MeshRendererAgent");
    RegisterBehaviour<SpriteCollection>("SpriteCollection");
    RegisterBehaviour<UI::SpriteDatabase>("Quillory.UI.SpriteDatabase");
    // The string follows the spelling of the class letter for letter. Content finds the component
    // by exactly this text, so the spelling can't change on one side alone.
    RegisterBehaviour<SpriteAtalasPosSetter>("SpriteAtalasPosSetter");
    RegisterBehaviour<SpriteRendererAutoSize>("SpriteRendererAutoSize");
    RegisterBehaviour<FPSCounter>("FPSCounter");
    RegisterBehaviour<GizmosHelper>("GizmosHelper");
    RegisterBehaviour<SG::PoolObject>("SG.PoolObject");
    RegisterBehaviour<ObjectManager>("ObjectManager");
    RegisterTextBehaviours();
    RegisterBehaviour<PanelFader>("Quillory.PanelFader");
    RegisterBehaviour<RewardContainer>("Quillory.RewardContainer");
    RegisterBehaviour<TurnTableComponent>("Quillory.TurnTableComponent");
    RegisterVideoBehaviours();
    RegisterBehaviour<UI::ScrollListRenderer>("Quillory.UI.ScrollListRenderer");
    RegisterBehaviour<UI::ScrollListItem>("Quillory.UI.ScrollListItem");
    RegisterBehaviour<UI::GridPageView>("Quillory.UI.GridPageView");
    RegisterBehaviour<ScrollViewItemSeeker>("ScrollViewItemSeeker");
    RegisterBehaviour<DragableInScrollRect>("DragableInScrollRect");
    RegisterLuaBehaviourType();
    RegisterLuaSceneManagerType();
    // Hands over the function without running it, as there is no lua_State here to fill.
    // LuaScriptMgr supplies one later, so this line has to come before the interpreter applies its
    // registrations.
    Tessary::LuaScriptMgr::AddRegistration(OpenAppBindings);
  });
}

}  // namespace Quillory
