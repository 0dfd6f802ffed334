/*
 * Exercises the lifetime of engine objects: when a Ref reads as none, when Destroy takes effect,
 * what Instantiate copies and what the searches find. Scene objects need a live Player, so tests
 * that use them make one first and call Step to reach the end of the frame, where pending
 * destruction is carried out. The Ref tests run without a player, and there destruction is
 * immediate.
 */
#include "runtime/core/object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"

namespace {

using ::testing::HasSubstr;

// An engine object outside any scene, as assets are.
class Asset : public rt::Object {
 public:
  explicit Asset(std::string name) : rt::Object(std::move(name)) {}
};

// Copyable behaviour: value shows whether Instantiate carried the state over, and Awake records
// which objects woke.
class Counter : public rt::Behaviour {
 public:
  // Shared by every Counter, Special included, and not reset between tests, so clear it before
  // checking it.
  static inline std::vector<std::string> awoken;
  int value = 0;

 protected:
  void Awake() override { awoken.push_back(name()); }
};

// A search for Counter must find this type too, and a copy must keep it as Special.
class Special : public Counter {};

class Unique : public rt::Behaviour {
 public:
  // A unique_ptr member makes the class uncopyable, which is the property Instantiate has to
  // notice.
  std::unique_ptr<int> payload;
};

TEST(RefTest, TruthTestAndIdentity) {
  auto asset = std::make_shared<Asset>("a");
  rt::Ref<Asset> strong = asset;
  rt::Ref<rt::Object> base = strong;
  rt::Ref<Asset> weak = strong.Weak();
  rt::Ref<Asset> empty;
  auto other = std::make_shared<Asset>("b");

  EXPECT_TRUE(strong);
  EXPECT_TRUE(weak);
  EXPECT_TRUE(weak.IsWeak());
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty == nullptr);
  EXPECT_TRUE(strong == base);
  EXPECT_TRUE(weak == strong);
  EXPECT_FALSE(strong == rt::Ref<Asset>(other));
  EXPECT_EQ(strong->name(), "a");
  EXPECT_NE(asset->GetInstanceID(), other->GetInstanceID());
  EXPECT_LT(asset->GetInstanceID(), other->GetInstanceID());

  rt::Object::DestroyImmediate(strong);  // no player: objects outside scenes go at once
  // The shared_ptr asset still keeps the C++ object alive here, so the refs read as none because
  // the object was destroyed for the engine, not because its memory is gone.
  EXPECT_FALSE(strong);
  EXPECT_FALSE(base);
  EXPECT_FALSE(weak);
  EXPECT_TRUE(strong == nullptr);
  EXPECT_TRUE(strong == empty);
  EXPECT_EQ(strong.get(), nullptr);

  // The other way to become none: a weak ref doesn't keep its object alive, so dropping the last
  // shared_ptr empties it without a Destroy.
  rt::Ref<Asset> dangling = rt::Ref<Asset>(other).Weak();
  other.reset();
  EXPECT_FALSE(dangling);
  EXPECT_TRUE(dangling == strong);  // both read as none
}

TEST(RefTest, ReachingThroughNoneThrows) {
  rt::Ref<Asset> empty;
  auto asset = std::make_shared<Asset>("a");
  rt::Ref<Asset> destroyed = asset;
  // With no player there is no end of frame to wait for, so even Destroy takes effect at once.
  rt::Object::Destroy(destroyed);
  try {
    (void)empty->name();
    FAIL() << "no exception";
  } catch (const rt::MissingReferenceError& e) {
    EXPECT_THAT(e.what(), HasSubstr("not set to an instance"));
  }
  try {
    (void)destroyed->name();
    FAIL() << "no exception";
  } catch (const rt::MissingReferenceError& e) {
    // The message tells a destroyed object from a ref that was never set, and it names the type.
    EXPECT_THAT(e.what(), HasSubstr("of type '(anonymous namespace)::Asset' has been destroyed"));
  }
  EXPECT_THROW((void)*empty, rt::MissingReferenceError);
}

TEST(ObjectTest, DestroyWaitsForTheEndOfTheFrame) {
  rt::Player player;
  auto object = rt::SceneObject::Create("a");
  auto counter = object->AddComponent<Counter>();
  auto asset = std::make_shared<Asset>("asset");
  rt::Object::Destroy(object);
  // Asking twice before the frame ends is allowed.
  rt::Object::Destroy(object);
  // While a player exists, objects outside scenes wait for the end of the frame as well.
  rt::Object::Destroy(rt::Ref<Asset>(asset));
  EXPECT_TRUE(object);
  EXPECT_TRUE(counter);
  EXPECT_TRUE(rt::Ref<Asset>(asset));
  player.Step(0.01f);
  EXPECT_FALSE(object);
  EXPECT_FALSE(counter);
  EXPECT_FALSE(rt::Ref<Asset>(asset));
  EXPECT_EQ(rt::SceneManager::GetActiveScene().rootCount(), 0);
}

TEST(ObjectTest, DestroyedComponentLeavesItsObject) {
  rt::Player player;
  auto object = rt::SceneObject::Create("a");
  auto counter = object->AddComponent<Counter>();
  rt::Object::Destroy(counter);
  // Until the frame ends, a component marked for destruction is still found on its object.
  EXPECT_EQ(object->GetComponent<Counter>(), counter);
  player.Step(0.01f);
  EXPECT_FALSE(object->GetComponent<Counter>());
  EXPECT_TRUE(object);
  EXPECT_FALSE(counter);
  EXPECT_TRUE(object->GetComponents<rt::Behaviour>().empty());
}

// Each asset is freed before the next is made, so an address may come back; the id must still
// grow.
TEST(ObjectTest, InstanceIdsAreNeverReused) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 3; ++i) {
    auto asset = std::make_shared<Asset>("a");
    ids.push_back(asset->GetInstanceID());
  }
  EXPECT_LT(ids[0], ids[1]);
  EXPECT_LT(ids[1], ids[2]);
}

// Gives each test an active "enemy" with a disabled Counter and an inactive child "weapon" with a
// Special. The values differ from one another and from the defaults, so a field that wasn't copied
// shows.
class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original = rt::SceneObject::Create("enemy");
    original->SetLayer(4);
    original->SetTag("Enemy");
    original->transform()->SetLocalPosition({1, 2, 3});
    auto counter = original->AddComponent<Counter>();
    counter->value = 42;
    counter->SetEnabled(false);
    auto child = rt::SceneObject::Create("weapon");
    child->transform()->SetParent(original->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    child->AddComponent<Special>()->value = 7;
    child->SetActive(false);
  }

  // Declared before original, so the player exists before SetUp creates objects and outlives the
  // ref.
  rt::Player player;
  rt::Ref<rt::SceneObject> original;
};

TEST_F(InstantiateTest, CopiesObjectComponentsAndChildren) {
  // Entries left by SetUp or earlier tests would break the exact match below.
  Counter::awoken.clear();
  auto copy = rt::Object::Instantiate(original);
  // Only the copy's active object wakes; its inactive child waits.
  EXPECT_THAT(Counter::awoken, ::testing::ElementsAre("enemy(Clone)"));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy == original);
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
  EXPECT_EQ(copy->name(), "enemy(Clone)");
  EXPECT_EQ(copy->layer(), 4);
  EXPECT_EQ(copy->tag(), "Enemy");
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->scene(), rt::SceneManager::GetActiveScene());

  auto counter = copy->GetComponent<Counter>();
  ASSERT_TRUE(counter);
  EXPECT_FALSE(counter == original->GetComponent<Counter>());
  EXPECT_EQ(counter->value, 42);
  // The copy's Counter woke although it is disabled: an inactive object holds Awake back, a
  // disabled component doesn't.
  EXPECT_FALSE(counter->enabled());

  ASSERT_EQ(copy->transform()->childCount(), 1);
  auto child = copy->transform()->GetChild(0)->gameObject();
  // The (Clone) suffix goes to the top of the copied tree and not to its children.
  EXPECT_EQ(child->name(), "weapon");
  EXPECT_FALSE(child->activeSelf());
  auto special = child->GetComponent<Special>();
  ASSERT_TRUE(special);
  EXPECT_EQ(special->value, 7);

  EXPECT_EQ(original->GetComponent<Counter>()->value, 42);
  EXPECT_EQ(original->transform()->childCount(), 1);
  // The roots are the original and its copy; children don't count.
  EXPECT_EQ(rt::SceneManager::GetActiveScene().rootCount(), 2);
}

TEST_F(InstantiateTest, PlacesTheCopyInWorldOrUnderAParent) {
  auto holder = rt::SceneObject::Create("holder")->transform();
  holder->SetPosition({10, 0, 0});
  holder->SetLocalScale({2, 2, 2});
  auto child = original->transform()->GetChild(0);

  auto loose = rt::Object::Instantiate(child->gameObject());
  EXPECT_FALSE(loose->transform()->parent());
  EXPECT_EQ(loose->name(), "weapon(Clone)");
  // Without a parent the copy keeps the world position of its source: (1, 2, 3) plus the local (0,
  // 1, 0) gives (1, 3, 3).
  EXPECT_EQ(loose->transform()->position(), rt::Vector3(1, 3, 3));

  auto held = rt::Object::Instantiate(child->gameObject(), holder);
  EXPECT_EQ(held->transform()->parent(), holder);
  EXPECT_EQ(held->transform()->localPosition(), rt::Vector3(0, 1, 0));
  // With a parent the copy keeps the local position instead: (0, 1, 0) scaled by 2 and moved by
  // (10, 0, 0) gives (10, 2, 0).
  EXPECT_EQ(held->transform()->position(), rt::Vector3(10, 2, 0));
}

TEST_F(InstantiateTest, CopyOfAComponentReturnsTheCopysComponent) {
  auto counter = original->GetComponent<Counter>();
  // Copying a component copies its whole object and returns the matching component of the copy.
  rt::Ref<Counter> copy = rt::Object::Instantiate(counter);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy == counter);
  EXPECT_EQ(copy->gameObject()->name(), "enemy(Clone)");
  EXPECT_EQ(copy->value, 42);
}

TEST_F(InstantiateTest, RefusesNoneAndUncopyableComponents) {
  EXPECT_THROW(rt::Object::Instantiate(rt::Ref<rt::SceneObject>()), std::invalid_argument);
  rt::Object::DestroyImmediate(original);
  EXPECT_THROW(rt::Object::Instantiate(original), std::invalid_argument);
  EXPECT_THROW(rt::Object::Instantiate(rt::Ref<Asset>(std::make_shared<Asset>("a"))),
               std::invalid_argument);

  auto holder = rt::SceneObject::Create("holder");
  holder->AddComponent<Unique>();
  EXPECT_THROW(rt::Object::Instantiate(holder), std::logic_error);
  // The root left is holder: original was destroyed above, and the refused copy leaves nothing
  // behind in the scene.
  EXPECT_EQ(rt::SceneManager::GetActiveScene().rootCount(), 1);
}

TEST(FindObjectsTest, FindsByTypeOverLoadedScenes) {
  rt::Player player;
  auto a = rt::SceneObject::Create("a");
  auto first = a->AddComponent<Counter>();
  auto b = rt::SceneObject::Create("b");
  auto special = b->AddComponent<Special>();
  auto hidden = rt::SceneObject::Create("hidden");
  hidden->AddComponent<Counter>();
  hidden->SetActive(false);
  auto kept = rt::SceneObject::Create("kept");
  auto kept_counter = kept->AddComponent<Counter>();
  rt::Object::DontDestroyOnLoad(kept);

  EXPECT_EQ(rt::Object::FindObjectOfType<Counter>(), first);
  EXPECT_EQ(rt::Object::FindObjectOfType<Special>(), special);
  // These are first, special and kept_counter; the Counter on the inactive object is found only
  // when the argument is true.
  EXPECT_EQ(rt::Object::FindObjectsOfType<Counter>().size(), 3u);
  EXPECT_EQ(rt::Object::FindObjectsOfType<Counter>(true).size(), 4u);
  EXPECT_EQ(rt::Object::FindObjectsOfType<Counter>().back(), kept_counter);
  // The objects a, b and kept; hidden is inactive and left out.
  EXPECT_EQ(rt::Object::FindObjectsOfType<rt::SceneObject>().size(), 3u);
  EXPECT_FALSE(rt::Object::FindObjectOfType<Unique>());
}

TEST(DontDestroyOnLoadTest, MovesRootsToThePersistentScene) {
  rt::LogCapture log;
  rt::Player player;
  auto root = rt::SceneObject::Create("root");
  auto child = rt::SceneObject::Create("child");
  child->transform()->SetParent(root->transform());
  // The child isn't a root, so the call logs a warning and moves nothing.
  rt::Object::DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "DontDestroyOnLoad only works for root"));
  EXPECT_EQ(child->scene(), rt::SceneManager::GetActiveScene());

  // A component stands for its object, and the root takes its child along.
  rt::Object::DontDestroyOnLoad(root->AddComponent<Counter>());
  EXPECT_EQ(root->scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(child->scene(), root->scene());
  EXPECT_EQ(root->scene().buildIndex(), -1);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().rootCount(), 0);
  // The persistent scene isn't counted, so the active scene is the one reported.
  EXPECT_EQ(rt::SceneManager::sceneCount(), 1);
  EXPECT_TRUE(root->activeInHierarchy());
}

// The refs outlive the player on purpose: its end destroys the scene objects, and without a player
// no new ones can be created.
TEST(PlayerShutdownTest, ObjectsHeldAfterThePlayerReadAsNone) {
  rt::Ref<rt::SceneObject> object;
  rt::Ref<Counter> counter;
  {
    rt::Player player;
    object = rt::SceneObject::Create("a");
    counter = object->AddComponent<Counter>();
  }
  EXPECT_FALSE(object);
  EXPECT_FALSE(counter);
  EXPECT_THROW(rt::SceneObject::Create("b"), std::logic_error);
}

}  // namespace
