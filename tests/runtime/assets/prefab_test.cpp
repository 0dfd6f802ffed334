/*
 * Builds scene objects from JSON templates and checks the results: names, poses, component fields,
 * references and error texts. FromJson reports faults in a template's structure through its
 * result, while Instantiate logs faults in single components and still returns an object, so the
 * tests look for errors in two places. The component types declared here are registered during
 * static initialization, before any test runs, because the JSON names them by string. The fixture
 * gives each test its own player and clears the static log that the components write to.
 */
#include "runtime/assets/prefab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

using ::testing::HasSubstr;

// Writes down what it can see at the moment of Awake, so that a test can tell afterwards whether
// fields and children were already in place.
class Sway : public rt::Behaviour {
 public:
  // Static, so it is shared by all instances and outlasts them; entries left by one test would
  // show up in the next if the fixture did not clear it.
  static inline std::vector<std::string> awake_log;
  float speed = 1.0f;
  std::string label;

 protected:
  void Awake() override {
    // One entry is name, label and child count, as in "Leaf:leaf:0" for a leaf without children.
    awake_log.push_back(gameObject()->name() + ":" + label + ":" +
                        std::to_string(transform()->childCount()));
  }
};

// Has a factory in the type registry but no entry in ComponentAdders, so a template finds the type
// and still cannot add it.
class Unlisted : public rt::Behaviour {};

// Neither a scene object nor a component, which makes it a distinct target type for the reference
// field in Links.
class Note : public rt::Object {
 public:
  explicit Note(std::string name) : Object(std::move(name)) {}
};

// Holds references to objects and assets of its template.
class Links : public rt::Behaviour {
 public:
  // A reference that cannot be resolved leaves this empty.
  rt::Ref<rt::SceneObject> target;
  std::vector<rt::Ref<rt::SceneObject>> targets;
  rt::Ref<Note> asset;
  float speed = 1.0f;
};

// The value is never read; initializing it runs the lambda. The strings given here are the ones
// the templates must use as "type" and as field names.
const bool kRegistered = [] {
  rt::TypeRegistry::Register<Sway>("test.Sway")
      .Factory()
      .Property("speed", &Sway::speed)
      .Property("label", &Sway::label);
  rt::TypeRegistry::Register<Unlisted>("test.Unlisted").Factory();
  rt::ComponentAdders::Register<Sway>();
  // Registered without a factory: the templates below can add it through its ComponentAdders entry
  // alone.
  rt::TypeRegistry::Register<Links>("test.Links")
      .Property("target", &Links::target)
      .Property("targets", &Links::targets)
      .Property("asset", &Links::asset)
      .Property("speed", &Links::speed);
  rt::ComponentAdders::Register<Links>();
  return true;
}();

// Leaf leaves out speed and Bud gives only y of its position, so the tree also covers defaults.
// Bud is inactive and has no Sway, hence it adds nothing to the awake log.
constexpr const char* kTree = R"({
  "name": "Tree", "layer": 3, "tag": "Plant",
  "components": [
    {"type": "rt.Transform", "fields": {"localPosition": {"x": 1, "y": 2, "z": 3},
                                        "localScale": {"x": 2, "y": 2, "z": 2}}},
    {"type": "test.Sway", "fields": {"speed": 2.5, "label": "trunk"}}],
  "children": [
    {"name": "Leaf", "components": [{"type": "test.Sway", "fields": {"label": "leaf"}}]},
    {"name": "Bud", "active": false,
     "components": [{"type": "rt.Transform", "fields": {"localPosition": {"y": 5}}}]}]
})";

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override { Sway::awake_log.clear(); }
  // A member, so it exists before SetUp and stays alive until the test body has ended.
  rt::Player player_;
};

TEST_F(PrefabTest, InstantiateBuildsTheTreeAndWakesItOnceComplete) {
  auto prefab = rt::Prefab::FromJson("tree", kTree);
  ASSERT_TRUE(prefab.ok()) << prefab.error();
  rt::Ref<rt::SceneObject> tree = prefab.value()->Instantiate();
  ASSERT_TRUE(tree);
  // Only the root gets the "(Clone)" suffix; the children keep the names from the template.
  EXPECT_EQ(tree->name(), "Tree(Clone)");
  EXPECT_EQ(tree->layer(), 3);
  EXPECT_EQ(tree->tag(), "Plant");
  EXPECT_TRUE(tree->activeInHierarchy());
  // The root has no parent, so its world position equals the localPosition of the template. Its
  // own scale of 2 does not move it.
  EXPECT_EQ(tree->transform()->position().x, 1.0f);
  EXPECT_EQ(tree->transform()->localScale().y, 2.0f);
  auto sway = tree->GetComponent<Sway>();
  ASSERT_TRUE(sway);
  EXPECT_EQ(sway->speed, 2.5f);
  EXPECT_EQ(sway->label, "trunk");

  ASSERT_EQ(tree->transform()->childCount(), 2);
  rt::Ref<rt::SceneObject> leaf = tree->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(leaf->name(), "Leaf");
  EXPECT_EQ(leaf->GetComponent<Sway>()->speed, 1.0f) << "fields not given keep their defaults";
  rt::Ref<rt::SceneObject> bud = tree->transform()->GetChild(1)->gameObject();
  EXPECT_FALSE(bud->activeSelf());
  EXPECT_EQ(bud->transform()->localPosition().y, 5.0f);
  // Awake saw the filled fields and the whole tree.
  EXPECT_THAT(Sway::awake_log,
              ::testing::UnorderedElementsAre("Tree(Clone):trunk:2", "Leaf:leaf:0"));

  // Made after the awake log has been compared, since the copy carries a Sway of its own that
  // could add entries.
  rt::Ref<rt::SceneObject> copy = rt::Object::Instantiate(tree);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<Sway>()->label, "trunk") << "instances copy like any scene object";
}

// The template's position is taken as local to the parent. With the parent at x = 10 and a local x
// of 1, the world x is 11; keeping the world position instead would give a local x of -9.
TEST_F(PrefabTest, UnderAParentTheLocalPoseIsKept) {
  rt::Ref<rt::SceneObject> parent = rt::SceneObject::Create("parent");
  parent->transform()->SetPosition(rt::Vector3(10.0f, 0.0f, 0.0f));
  auto prefab = rt::Prefab::FromJson("tree", kTree);
  ASSERT_TRUE(prefab.ok());
  rt::Ref<rt::SceneObject> tree = prefab.value()->Instantiate(parent->transform());
  EXPECT_TRUE(tree->transform()->parent() == parent->transform());
  EXPECT_EQ(tree->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(tree->transform()->position().x, 11.0f);
}

// The two kinds of failure end differently. A type that is unknown or cannot be added leaves no
// component, while a bad field value leaves the component in place with its default, here a speed
// of 1.
TEST_F(PrefabTest, ComponentsThatCannotBeMadeAreLoggedAndLeftOut) {
  auto prefab = rt::Prefab::FromJson("odd", R"({"components": [
      {"type": "test.Missing"}, {"type": "test.Unlisted"},
      {"type": "test.Sway", "fields": {"speed": "fast"}}]})");
  // Parsing succeeds although two of the types cannot be used; those errors appear only on
  // Instantiate.
  ASSERT_TRUE(prefab.ok()) << prefab.error();
  // Has to exist before Instantiate, which is the call that logs the errors.
  rt::LogCapture log;
  rt::Ref<rt::SceneObject> odd = prefab.value()->Instantiate();
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->name(), "odd(Clone)") << "a root without a name takes the prefab's";
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "component test.Missing of 'odd(Clone)': no type"));
  EXPECT_TRUE(log.Contains(
      rt::LogType::Error,
      "test.Unlisted of 'odd(Clone)': the type is not a component that templates can add"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "speed"));
  ASSERT_TRUE(odd->GetComponent<Sway>());
  EXPECT_EQ(odd->GetComponent<Sway>()->speed, 1.0f);
  EXPECT_FALSE(odd->GetComponent<Unlisted>());
}

// Covers spellings that a number reader can get wrong: zero with a large exponent, zero with a
// long run of decimals, and a value that is tiny but still a normal float. The last must equal the
// literal 1e-30f exactly, not just be close to it.
TEST_F(PrefabTest, NumbersReadExactly) {
  auto prefab = rt::Prefab::FromJson(
      "p", R"({"components": [{"type": "rt.Transform", "fields": {"localPosition":)"
           R"( {"x": 0e59, "y": 0.0000000000000000000000000, "z": 1e-30}}}]})");
  ASSERT_TRUE(prefab.ok()) << prefab.error();
  rt::Ref<rt::SceneObject> object = prefab.value()->Instantiate();
  ASSERT_TRUE(object);
  EXPECT_EQ(object->transform()->localPosition().x, 0.0f);
  EXPECT_EQ(object->transform()->localPosition().y, 0.0f);
  EXPECT_EQ(object->transform()->localPosition().z, 1e-30f);
}

TEST_F(PrefabTest, FieldsReferenceObjectsOfTheSameCopyAndAssetsByPath) {
  auto asset = std::make_shared<Note>("fx/dust");
  // The lambda holds the local variable by reference, so the source is set back to null before the
  // test ends. For an unknown path it returns an empty reference, which becomes a logged error.
  rt::Prefab::SetAssetSource([&asset](const std::string& path) {
    return path == "fx/dust" ? rt::Ref<rt::Object>(asset) : rt::Ref<rt::Object>();
  });
  auto prefab = rt::Prefab::FromJson("Row", R"({"name": "Row", "id": "row",
    "components": [{"type": "test.Links", "fields": {
        "target": {"object": "last"}, "asset": {"asset": "fx/dust"},
        "targets": [{"object": "row"}, null, {"object": "last"}]}}],
    "children": [{"name": "Tile", "id": "last"}]})");
  ASSERT_TRUE(prefab) << prefab.error();
  // Ids are listed parent first, then child.
  EXPECT_EQ(prefab.value()->ids(), (std::vector<std::string>{"row", "last"}));
  rt::Ref<rt::SceneObject> first = prefab.value()->Instantiate();
  rt::Ref<rt::SceneObject> second = prefab.value()->Instantiate();
  // Both copies get the same checks against their own row and tile. If ids were bound once for the
  // whole prefab, the second copy would point into the first and fail here.
  for (const auto& row : {first, second}) {
    auto links = row->GetComponent<Links>();
    const rt::Ref<rt::SceneObject> tile = row->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(links->target, tile) << "a later object of the same copy";
    // The null in the list keeps its place as an empty reference, and "row" resolves to the very
    // object that carries the component.
    EXPECT_EQ(links->targets,
              (std::vector<rt::Ref<rt::SceneObject>>{row, rt::Ref<rt::SceneObject>(), tile}));
    EXPECT_EQ(links->asset.get(), asset.get());
  }

  rt::LogCapture log;
  // Each entry pairs the fields of one component with a part of the expected error. In the first,
  // speed is valid but must stay at 1 rather than become 3, because the bad reference beside it
  // keeps it from being applied. The third refers to an object that exists but is not a Note; the
  // fourth names both kinds of target at once.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"target": {"object": "nobody"}, "speed": 3})", "no object has the id 'nobody'"},
      {R"({"asset": {"asset": "fx/none"}})", "no asset 'fx/none' is loaded"},
      {R"({"asset": {"object": "self"}})", "expected a reference to"},
      {R"({"target": {"object": "self", "asset": "fx/dust"}})", "a reference must be"},
      {R"({"target": "self"})", "a reference must be"},
  };
  for (const auto& [fields, error] : bad) {
    SCOPED_TRACE(fields);
    // Two of the cases expect the same text, so a message left from the one before could otherwise
    // satisfy the check.
    log.Clear();
    auto broken = rt::Prefab::FromJson(
        "Bad", std::string(R"({"id": "self", "components": [{"type": "test.Links", "fields": )") +
                   fields + "}]}");
    ASSERT_TRUE(broken) << broken.error();
    auto links = broken.value()->Instantiate()->GetComponent<Links>();
    ASSERT_TRUE(links) << "the component stays, as made";
    EXPECT_FALSE(links->target);
    EXPECT_EQ(links->speed, 1.0f);
    EXPECT_TRUE(log.Contains(rt::LogType::Error, error)) << log.Messages(rt::LogType::Error).size();
  }
  // From here the path that resolved above has no source to answer it and must give the same error
  // as an unknown asset.
  rt::Prefab::SetAssetSource(nullptr);
  log.Clear();
  auto unsourced = rt::Prefab::FromJson(
      "Bad",
      R"({"components": [{"type": "test.Links", "fields": {"asset": {"asset": "fx/dust"}}}]})");
  ASSERT_TRUE(unsourced);
  EXPECT_FALSE(unsourced.value()->Instantiate()->GetComponent<Links>()->asset);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "no asset 'fx/dust' is loaded"));
}

// Faults that FromJson itself must find, without any object being made.
TEST_F(PrefabTest, MalformedTemplatesAreRefused) {
  std::string deep = "{\"children\": [";
  std::string close = "]}";
  std::string nested;
  // Wraps the innermost "{}" in kMaxDepth parents, which makes one object more than kMaxDepth
  // nested in each other.
  for (int i = 0; i < rt::Prefab::kMaxDepth; ++i) nested = deep + nested;
  nested += "{}";
  for (int i = 0; i < rt::Prefab::kMaxDepth; ++i) nested += close;
  // Each template is paired with a part of its error. 2e308 is valid JSON but beyond the largest
  // double, about 1.8e308. The last case puts the same id on the root and on a grandchild, so a
  // search among siblings alone would miss it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"name": 3})", "\"name\" must be a string"},
      {R"({"active": 1})", "\"active\""},
      {R"({"layer": 32})", "\"layer\""},
      {R"({"components": [{"fields": {}}]})", "\"type\""},
      {R"({"components": [{"type": "test.Sway", "fields": []}]})", "\"fields\""},
      {R"({"components": [{"type": "rt.Transform"}, {"type": "rt.Transform"}]})", "more than one"},
      {R"({"components": [{"type": "rt.Transform", "fields": {"localPosition": {"x": "1"}}}]})",
       "localPosition.x"},
      {R"({"components": [{"type": "rt.Transform", "fields": {"localPosition": {"x": 2e308}}}]})",
       "Number too big"},
      {R"({"name": "\udc00"})", "surrogate pair"},
      {R"({"children": {}})", "\"children\""},
      {nested, "deeper than"},
      {R"({"id": ""})", "\"id\" must be a non-empty string"},
      {R"({"id": 4})", "\"id\" must be a non-empty string"},
      {R"({"id": "a", "children": [{"children": [{"id": "a"}]}]})", "two objects have the id 'a'"},
  };
  for (const auto& [json, error] : cases) {
    // The messages below print at most 60 characters of the template, which keeps the deeply
    // nested one readable.
    auto prefab = rt::Prefab::FromJson("p", json);
    ASSERT_FALSE(prefab.ok()) << json.substr(0, 60);
    EXPECT_THAT(prefab.error(), HasSubstr(error)) << json.substr(0, 60);
  }
}

}  // namespace
