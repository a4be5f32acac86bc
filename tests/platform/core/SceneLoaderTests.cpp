/*
 * Loads scenes and templates from JSON and checks the objects they produce, the errors they report
 * and what is left in the world after a failure. The fixture builds a temporary assets folder with
 * one template and collects error messages, while a test component exposes its fields to the
 * loader. Scenes reach the loader either as parsed text through the fixture's Load, or as files
 * through SceneManager and Resources, which is where kept plans come into play. Layers, caches and
 * the log are shared static state, so the fixture sets them up before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A component with one field of each kind the loader reads.
class Crate : public stage::Component {
public:
    int count = 1;
    float weight = 0.5f;
    std::string label = "crate";
    stage::Vector2 size{1, 1};
    stage::Color tint = stage::Color::white();
    stage::Ref<stage::Object> target;
    // The id in the file names an object, but this reference binds to the Crate on that object, so
    // "b" yields b's component here and b itself in target.
    stage::Ref<Crate> neighbour;
    stage::Template spawnTemplate;
    std::vector<int> codes;
    int riders = 0;
    // Records whether target was already bound when Awake ran; references bound later would leave
    // it false.
    bool awokeWithTarget = false;

    // The names given here are the keys accepted in a component entry; a key not listed, such as
    // "cuont", is reported as an unknown field.
    void Fields(stage::FieldVisitor& f) override {
        f("count", count);
        f("weight", weight);
        f("label", label);
        f("size", size);
        f("tint", tint);
        f("target", target);
        f("neighbour", neighbour);
        f("spawnTemplate", spawnTemplate);
        f("codes", codes);
        // The two extra numbers are an inclusive range: 8000 is refused with "must be from 0 to
        // 100" instead of being clamped.
        f("riders", riders, 0, 100);
    }
    void Awake() override { awokeWithTarget = static_cast<bool>(target); }
};

class SceneLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::ComponentRegistry::Register<Crate>("Crate");
        stage::Layers::SetNames({"Default", "Shape2D"});
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("skyrope-loader-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "resources" / "templates");
        fs::create_directories(folder_ / "scenes");
        stage::Application::SetAssetsPath(folder_.string());
        // The folder path is the same for each test in a process, so a template kept from an
        // earlier test could otherwise stand in for the file written below.
        stage::Resources::ClearCache();
        // The root refers to its child by the bare id "lid", which has to be resolved within each
        // instance. The child sits one unit above the root, so its world position shows whether
        // parenting worked.
        WriteFile("resources/templates/Box.json", R"({"objects": [
            {"id": "box", "layer": "Shape2D", "components": [{"type": "Crate", "count": 2, "target": "lid"}],
             "children": [{"id": "lid", "position": [0, 1], "components": [{"type": "Crate", "label": "lid"}]}]}
        ]})");
        errors_.clear();
        // The listener captures this fixture, so it must be removed before the fixture is
        // destroyed. Messages below error level are dropped, which lets tests take the last entry
        // as the reason for a failed load.
        listener_ =
            stage::Log::AddListener([this](stage::LogLevel level, std::string_view message) {
                if (level == stage::LogLevel::Error) {
                    errors_.emplace_back(message);
                }
            });
        // Listeners still receive messages while the log is quiet; the error checks rely on that.
        stage::Log::SetQuiet(true);
    }
    void TearDown() override {
        stage::Log::SetQuiet(false);
        stage::Log::RemoveListener(listener_);
        fs::remove_all(folder_);
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before a load reads it. The subfolder must already exist, as a stream does not create one.
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name) << text;
    }

    // The name "level.json" serves as the prefix in error messages; no such file is written.
    // json::parse throws on malformed text, so tests of broken JSON write a file and go through
    // SceneManager instead. The result holds the root objects in file order, and is empty when the
    // load fails.
    std::optional<std::vector<stage::Object*>> Load(const std::string& text) {
        return stage::SceneLoader::Load(json::parse(text), "level.json");
    }

    fs::path folder_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

// Object "a" refers to "b", which comes later in the file and is inactive, so references can be
// bound only once both objects exist, and still before a wakes.
TEST_F(SceneLoaderTest, ReadsFieldsAndReferencesBeforeAnythingWakes) {
    const auto roots = Load(R"({"objects": [
        {"id": "a", "position": [1, 2], "rotation": 90, "layer": "Shape2D",
         "components": [{"type": "Crate", "count": 7, "weight": 2.5, "label": "first", "size": [3, 4],
                         "tint": "#FF000080", "target": "b", "neighbour": "b", "codes": [1, 2, 3]}]},
        {"id": "b", "active": false, "components": [{"type": "Crate"}]}
    ]})");
    ASSERT_TRUE(roots);
    ASSERT_EQ(roots->size(), 2u);
    stage::Object& a = *(*roots)[0];
    const Crate& crate = *a.GetComponent<Crate>();
    EXPECT_EQ(crate.count, 7);
    EXPECT_FLOAT_EQ(crate.weight, 2.5f);
    EXPECT_EQ(crate.label, "first");
    EXPECT_EQ(crate.size, stage::Vector2(3, 4));
    // The last two hex digits of the tint are alpha: 80 is 128, out of 255.
    EXPECT_NEAR(crate.tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(crate.target.Get(), (*roots)[1]);
    EXPECT_EQ(crate.neighbour.Get(), (*roots)[1]->GetComponent<Crate>());
    EXPECT_EQ(crate.codes, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(crate.awokeWithTarget);
    // The layer is stored as its index in the list given to SetNames, where Shape2D is second.
    EXPECT_EQ(a.layer(), 1);
    EXPECT_EQ(a.transform().position(), stage::Vector3(1, 2, 0));
    EXPECT_NEAR(a.transform().eulerAngles().z, 90.0f, 1e-3);
    EXPECT_FALSE((*roots)[1]->activeSelf());
}

// An instance may change its root through its own "components" and inner objects through
// "overrides", keyed by their id in the template. From outside, an inner object is addressed as
// instance id, slash, inner id, as in "two/lid".
TEST_F(SceneLoaderTest, TemplateInstancesTakeOverrides) {
    const auto roots = Load(R"({"objects": [
        {"id": "one", "template": "templates/Box", "position": [5, 0]},
        {"id": "two", "template": "templates/Box",
         "components": [{"type": "Crate", "count": 9}],
         "overrides": {"lid": {"active": false, "components": [{"type": "Crate", "label": "open"}]}}},
        {"id": "watcher", "components": [{"type": "Crate", "target": "two/lid"}]}
    ]})");
    ASSERT_TRUE(roots);
    stage::Object& one = *(*roots)[0];
    stage::Object& two = *(*roots)[1];
    EXPECT_EQ(one.name(), "one");
    EXPECT_EQ(one.layer(), 1);
    EXPECT_EQ(one.GetComponent<Crate>()->count, 2);
    EXPECT_EQ(one.transform().position(), stage::Vector3(5, 0, 0));
    stage::Object& oneLid = one.transform().GetChild(0).object();
    EXPECT_EQ(one.GetComponent<Crate>()->target.Get(),
              &oneLid);  // resolved inside its own instance
    // This is a world position: the instance's (5, 0) plus the lid's local (0, 1).
    EXPECT_EQ(oneLid.transform().position(), stage::Vector3(5, 1, 0));

    EXPECT_EQ(two.GetComponent<Crate>()->count, 9);
    stage::Object& twoLid = two.transform().GetChild(0).object();
    EXPECT_FALSE(twoLid.activeSelf());
    EXPECT_EQ(twoLid.GetComponent<Crate>()->label, "open");
    // The outside reference must reach the lid of the second instance, although both instances
    // contain an object with the template id "lid".
    EXPECT_EQ((*roots)[2]->GetComponent<Crate>()->target.Get(), &twoLid);
}

TEST_F(SceneLoaderTest, AnInstanceReadsItsFieldsOverItsTemplates) {
    WriteFile("resources/templates/Pair.json", R"({"objects": [
        {"id": "pair", "name": "Pair", "components": [
            {"type": "Crate", "count": 2, "label": "template", "target": "inner"}],
         "children": [{"id": "inner"}]}
    ]})");
    // The two Crate entries of "p" are applied in turn to the template's one Crate: count goes
    // from 2 to 5, weight becomes 3, and the label and target that neither mentions stay as the
    // template has them.
    const auto roots = Load(R"({"objects": [
        {"id": "p", "template": "templates/Pair", "components": [
            {"type": "Crate", "count": 5}, {"type": "Crate", "weight": 3}]},
        {"template": "templates/Pair", "name": "Named"}
    ]})");
    ASSERT_TRUE(roots);
    stage::Object& laid = *(*roots)[0];
    ASSERT_EQ(laid.GetComponents<Crate>().size(), 1u) << "same types merge into one component";
    const Crate& crate = *laid.GetComponent<Crate>();
    EXPECT_EQ(crate.count, 5);
    EXPECT_FLOAT_EQ(crate.weight, 3.0f);
    EXPECT_EQ(crate.label, "template");
    EXPECT_EQ(crate.target.Get(), &laid.transform().GetChild(0).object());
    // The instance's id replaces the template's name "Pair"; an explicit "name", as on the second
    // instance, is used as given.
    EXPECT_EQ(laid.name(), "p");
    EXPECT_EQ((*roots)[1]->name(), "Named");
    EXPECT_EQ((*roots)[1]->GetComponent<Crate>()->count, 2);

    // Faults are named as in one entry merged from both: the first unknown field by name.
    EXPECT_FALSE(Load(R"({"objects": [{"id": "p", "template": "templates/Pair",
        "components": [{"type": "Crate", "zeta": 1, "beta": 2}]}]})"));
    ASSERT_FALSE(errors_.empty());
    // "beta" is reported although "zeta" is written first, because the merged fields are checked
    // in name order. The path 'p/pair' joins the instance id to the id of the template's root.
    EXPECT_NE(errors_.back().find("object 'p/pair': component 'Crate': unknown field 'beta'"),
              std::string::npos)
        << errors_.back();
    WriteFile("resources/templates/Typeless.json",
              R"({"objects": [{"id": "t", "components": [{"count": 1}]}]})");
    EXPECT_FALSE(Load(R"({"objects": [{"id": "q", "template": "templates/Typeless",
        "components": [{"type": "Crate"}]}]})"));
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("object 'q/t': a component entry needs a \"type\""),
              std::string::npos)
        << errors_.back();
    // The four are the two roots of the first load, each with its one inner child.
    EXPECT_EQ(stage::World::ObjectCount(), 4u) << "the failed loads left nothing behind";
}

// The objects inside a template are planned once and shared by its instances, with ids relative
// to each instance; where sharing would differ from planning them in place, they are planned in
// place.
TEST_F(SceneLoaderTest, InstancesShareTheirTemplatesInnerObjectsAndFailAsIfPlannedInPlace) {
    WriteFile("resources/templates/Shelf.json", R"({"objects": [
        {"id": "shelf", "children": [
            {"id": "board", "layer": "Shape2D", "components": [{"type": "Crate", "target": "peg"}]},
            {"id": "peg", "components": [{"type": "Crate", "label": "peg"}]}]}
    ]})");
    const auto roots = Load(R"({"objects": [
        {"id": "p", "template": "templates/Shelf"}, {"id": "q", "template": "templates/Shelf"},
        {"id": "watcher", "components": [{"type": "Crate", "target": "q/peg"}]}
    ]})");
    ASSERT_TRUE(roots);
    // Both instances are checked because a shared plan that held a bound object instead of a
    // relative id would make one board point at the other instance's peg.
    for (stage::Object* shelf : {(*roots)[0], (*roots)[1]}) {
        const stage::Transform& inside = shelf->transform();
        EXPECT_EQ(inside.GetChild(0).object().GetComponent<Crate>()->target.Get(),
                  &inside.GetChild(1).object())
            << "each instance's board finds its own peg";
        EXPECT_EQ(inside.GetChild(1).object().GetComponent<Crate>()->label, "peg");
    }
    EXPECT_EQ((*roots)[2]->GetComponent<Crate>()->target.Get(),
              &(*roots)[1]->transform().GetChild(1).object());

    // Each pass wraps the tree in one more parent. With 62 wrappers the template's root is still
    // within the limit at level 64, and its children, at level 65, are the first to exceed it. The
    // fault therefore lies inside the shared part of the plan.
    json deep = {{"id", "a"}, {"template", "templates/Shelf"}};
    for (int level = 0; level < 62; ++level) {  // the instance and its root are 63rd and 64th
        deep = {{"children", json::array({std::move(deep)})}};
    }
    struct Case {
        const char* name;
        std::string scene;
        const char* expected;
        bool withoutShape2D;  // the layers change after the template was planned
    };
    // Each case fails in the template's inner objects, not in its root, since those are what
    // instances share. In the first, the scene's own "a/peg" collides with the id formed from
    // instance "a" and inner id "peg".
    const Case cases[] = {
        {"an inner id already taken",
         R"({"objects": [{"id": "a/peg"}, {"id": "a", "template": "templates/Shelf"}]})",
         "level.json: object 'a/peg': the id is used twice", false},
        {"inner objects too deep", json{{"objects", json::array({deep})}}.dump(),
         "nest deeper than 64", false},
        {"an inner layer gone", R"({"objects": [{"id": "a", "template": "templates/Shelf"}]})",
         "level.json: object 'a/board': unknown layer 'Shape2D'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors[2];  // planned in place, then shared
        for (std::string& error : errors) {
            // A previous pass may have removed Shape2D, and the warm-up load below needs it to
            // succeed.
            stage::Layers::SetNames({"Default", "Shape2D"});
            // The first pass empties the cache, so the failing load has to plan the template
            // itself. The second loads the template successfully beforehand, so the failing load
            // meets a plan that is already kept.
            if (&error == &errors[0]) {
                stage::Resources::ClearCache();
            } else {
                ASSERT_TRUE(Load(R"({"objects": [{"template": "templates/Shelf"}]})"));
            }
            // This has to follow the warm-up: the kept plan was made while the layer existed, and
            // the instance must still notice that it is gone.
            if (c.withoutShape2D) {
                stage::Layers::SetNames({"Default"});
            }
            errors_.clear();
            EXPECT_FALSE(Load(c.scene));
            // The placeholder keeps the slot from being empty, so a load that logs nothing fails
            // the comparison below with a readable message.
            error = errors_.empty() ? "(no error)" : errors_.back();
        }
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        // Sharing is an optimisation that must not show: the whole message has to match, not just
        // the expected part.
        EXPECT_EQ(errors[1], errors[0]);
    }
    stage::Layers::SetNames({"Default", "Shape2D"});
}

TEST_F(SceneLoaderTest, KeptPlansFollowTheirFiles) {
    WriteFile("scenes/Room.json",
              R"({"objects": [{"id": "a", "components": [{"type": "Crate", "count": 3}]}]})");
    // The second round loads an unchanged file, so it may use the kept plan and must give the same
    // result.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Room"));
        EXPECT_EQ(stage::World::Find("a")->GetComponent<Crate>()->count, 3);
    }
    // The new text differs from the old in one digit and has the same length, so file size alone
    // could not reveal the change.
    WriteFile("scenes/Room.json",
              R"({"objects": [{"id": "a", "components": [{"type": "Crate", "count": 4}]}]})");
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Room"));
    EXPECT_EQ(stage::World::Find("a")->GetComponent<Crate>()->count, 4);
    WriteFile("scenes/Room.json", R"({"objects": [)");
    EXPECT_FALSE(stage::SceneManager::LoadSceneNow("Room")) << "a broken file is not the kept one";

    stage::Object* first = stage::Resources::Instantiate("templates/Box");
    stage::Object* second = stage::Resources::Instantiate("templates/Box");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The second copy is the one checked, as it is made after the template has already been used
    // once.
    EXPECT_EQ(second->GetComponent<Crate>()->target.Get(),
              &second->transform().GetChild(0).object())
        << "each copy resolves its own ids";
    WriteFile("resources/templates/Box.json",
              R"({"objects": [{"id": "box", "components": [{"type": "Crate", "count": 8}]}]})");
    // The cache is cleared before the rewritten template is read, so this test promises nothing
    // about a template file that changes while it is kept.
    stage::Resources::ClearCache();
    EXPECT_EQ(stage::Resources::Instantiate("templates/Box")->GetComponent<Crate>()->count, 8);
}

// Instances made while running follow the same order as a scene load: the reference to the lid is
// bound before Awake.
TEST_F(SceneLoaderTest, InstantiatesATemplateAtRunTime) {
    stage::Object* box = stage::Resources::Instantiate("templates/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().childCount(), 1);
    EXPECT_TRUE(box->GetComponent<Crate>()->awokeWithTarget);
}

TEST_F(SceneLoaderTest, EachLoadErrorNamesFileObjectComponentAndField) {
    struct Case {
        const char* name;
        const char* scene;
        const char* expected;  // part of the one error
    };
    // Item numbers in list errors count from 0: in [1, true] the faulty value is item 1. Several
    // expected texts start at the file name to pin the whole chain of file, object, component and
    // field.
    const Case cases[] = {
        {"unknown component", R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})",
         "level.json: object 'a': unknown component 'Nope'"},
        {"missing object",
         R"({"objects": [{"id": "a", "components": [{"type": "Crate", "target": "ghost"}]}]})",
         "level.json: object 'a': component 'Crate': field 'target': no object with id 'ghost'"},
        {"wrong field type",
         R"({"objects": [{"id": "a", "components": [{"type": "Crate", "count": "many"}]}]})",
         "level.json: object 'a': component 'Crate': field 'count': expected a whole number"},
        {"wrong item type",
         R"({"objects": [{"id": "a", "components": [{"type": "Crate", "codes": [1, true]}]}]})",
         "field 'codes': item 1: expected a whole number"},
        {"number out of its range",
         R"({"objects": [{"id": "a", "components": [{"type": "Crate", "riders": 8000}]}]})",
         "level.json: object 'a': component 'Crate': field 'riders': must be from 0 to 100, not "
         "8000"},
        {"unknown field",
         R"({"objects": [{"id": "a", "components": [{"type": "Crate", "cuont": 1}]}]})",
         "component 'Crate': unknown field 'cuont'"},
        {"missing template", R"({"objects": [{"id": "a", "template": "templates/Gone"}]})",
         "object 'a': missing template 'templates/Gone'"},
        {"unknown layer", R"({"objects": [{"id": "a", "layer": "Lava"}]})",
         "object 'a': unknown layer 'Lava'"},
        {"bad shape", R"({"things": []})",
         "level.json: the file must be a JSON object with an \"objects\" list"},
        {"path escape", R"({"objects": [{"id": "a", "template": "../secret"}]})",
         "missing template '../secret'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        EXPECT_FALSE(Load(c.scene));
        ASSERT_FALSE(errors_.empty());
        EXPECT_NE(errors_.back().find(c.expected), std::string::npos) << errors_.back();
        // A fault may be found after some objects were described correctly, so the count shows
        // that a load takes effect whole or not at all.
        EXPECT_EQ(stage::World::ObjectCount(), 0u) << "a failed load leaves nothing behind";
    }
}

// Built in code, past what any file may nest: the loader itself must stop, not the stack.
TEST_F(SceneLoaderTest, ChildrenNestedTooDeepAreRefusedWithoutRecursingThroughThem) {
    json object = json::object();
    for (int level = 0; level < 20000; ++level) {
        json parent = json::object();
        parent["children"] = json::array();
        // The tree is built from the innermost object outwards, and moving keeps each step cheap.
        // A copy would walk the whole tree built so far, recursing up to 20000 levels.
        parent["children"].push_back(std::move(object));
        object = std::move(parent);
    }
    json document = json::object();
    document["objects"] = json::array();
    document["objects"].push_back(std::move(object));
    // This calls the loader directly, since the fixture's Load takes text and the document exists
    // only in memory.
    EXPECT_FALSE(stage::SceneLoader::Load(document, "deep.json"));
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("deep.json: "), std::string::npos) << errors_.back();
    EXPECT_NE(errors_.back().find("nest deeper than 64"), std::string::npos) << errors_.back();
    EXPECT_EQ(stage::World::ObjectCount(), 0u);
}

// LoadSceneNow switches at once, while LoadScene only asks for a change that happens when the
// frame ends. An object marked with DontDestroyOnLoad outlives the switch; the others from the old
// scene go.
TEST_F(SceneLoaderTest, SceneChangesKeepPersistentObjects) {
    WriteFile("scenes/One.json", R"({"objects": [{"id": "a"}, {"id": "keeper"}]})");
    WriteFile("scenes/Two.json", R"({"objects": [{"id": "b"}]})");
    WriteFile("scenes/Broken.json", R"({"objects": [)");
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("One"));
    stage::DontDestroyOnLoad(*stage::World::Find("keeper"));
    stage::SceneManager::LoadScene("Two");
    EXPECT_NE(stage::World::Find("a"), nullptr);  // until the end of the frame
    RunFrames(1);
    EXPECT_EQ(stage::World::Find("a"), nullptr);
    EXPECT_NE(stage::World::Find("b"), nullptr);
    EXPECT_NE(stage::World::Find("keeper"), nullptr);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "Two");

    // The file has to be read successfully before the current scene is taken down, so object "b"
    // from scene Two survives the failed load.
    EXPECT_FALSE(stage::SceneManager::LoadSceneNow("Broken"));
    EXPECT_NE(stage::World::Find("b"), nullptr)
        << "an unreadable scene does not replace the current one";
    EXPECT_FALSE(stage::SceneManager::LoadSceneNow("Missing"));
}

}  // namespace
