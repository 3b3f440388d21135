/*
 * Puts known values into the store, the audio, the match setup variables and a scene, turns them
 * into JSON text, parses that text back and checks what arrives. The director and the setup
 * variables are shared by the whole process, so the fixture resets both before and after each
 * test. dumpState() takes no arguments and reads that shared state, so a test must set its values
 * before it calls state(). The tree test instead passes its scene straight to findShownNode,
 * designCentre and dumpTree and never runs it.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/json.h"
#include "engine/store.h"
#include "fake_match.h"
#include "scene_query.h"
#include "shell/globals.h"
#include "state_dump.h"
#include "tree_dump.h"

namespace automation {
namespace {

class DumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::director().reset();
        shell::resetMatchSetupState();
        engine::director().openStore(":memory:");
        engine::director().setAudio(engine::makeRecordingAudio());
    }
    // Clears the setup variables as well as the director, because records left in gameSaveData or
    // names left in the arrays would show up in the next test's dump.
    void TearDown() override {
        engine::director().reset();
        shell::resetMatchSetupState();
    }

    // Takes a fresh dump on each call, which is not free of effects: a dump also uses up the list
    // of played sounds. A parse error marks the test failed but does not stop it, and the caller
    // then gets a null document.
    rapidjson::Document state() {
        std::string error;
        auto doc = engine::parseJson(dumpState(), &error);
        EXPECT_TRUE(doc) << error;
        // rapidjson documents cannot be copied, so the parsed one has to be moved out of the
        // optional.
        return doc ? std::move(*doc) : rapidjson::Document();
    }

    // Makes a FakeMatch the main layer of a running scene and steps one frame. The scene owns the
    // layer and the director owns the scene, so the returned pointer is only borrowed and must not
    // be used after the director is reset.
    automation_test::FakeMatch* runMatch() {
        auto scene = engine::Scene::create();
        auto* m = scene->addChild(std::make_unique<automation_test::FakeMatch>());
        scene->setMainLayer(m);
        engine::director().runWithScene(std::move(scene));
        engine::director().stepFrame();
        return m;
    }
};

using automation_test::FakeMatch;

TEST_F(DumpTest, SetupSavedStoreAndAudioAsTheGameHoldsThem) {
    isPlayerEnable[2] = true;
    Player_name_color_wice[4] = "Ann";
    playareaInfo record;
    record.TotalNoPlayer_Original = 4;
    // The two indices differ, so a dump that swapped them would put this value at [3][2] and the
    // check of [2][3][0] below would fail.
    record.cookery_position[2][3] = {12.5f, 7};
    record.saveGameTime = "Mon 1";
    // Two records, so that reading saved[1] proves the dump goes past the first one.
    gameSaveData = {record, record};
    engine::Store& store = engine::director().store();
    store.setBool("isMusicOn", true);
    store.setInt("Player_Selected_Color_1", 1);
    store.setFloat("AdScaleRatio", 1);
    store.setString("Player_Name_1", "Player 1");
    engine::Audio& audio = engine::director().audio();
    audio.playMusic("bg_music.mp3", true);
    audio.setMusicVolume(0.1f);
    audio.playEffect("Dice.mp3");

    // Kept in a variable and used for the checks that follow, since a second dump would no longer
    // list the effect.
    const rapidjson::Document s = state();
    EXPECT_TRUE(s["setup"]["isPlayerEnable"][2].GetBool());
    EXPECT_STREQ(s["setup"]["Player_name_color_wice"][4].GetString(), "Ann");
    // Nothing in this test sets a screen size, so the width is still 0 after the reset.
    EXPECT_EQ(s["setup"]["screenSize"]["width"].GetInt(), 0);
    // ASSERT, because the next line indexes element 1 and must not run on a shorter array.
    ASSERT_EQ(s["saved"].Size(), 2u);
    const auto& r = s["saved"][1];
    EXPECT_EQ(r["TotalNoPlayer_Original"].GetInt(), 4);
    EXPECT_EQ(r["cookery_position"].Size(), 10u);
    EXPECT_EQ(r["cookery_position"][2].Size(), 10u);
    EXPECT_FLOAT_EQ(r["cookery_position"][2][3][0].GetFloat(), 12.5f);
    EXPECT_STREQ(r["saveGameTime"].GetString(), "Mon 1");

    EXPECT_TRUE(s["store"]["isMusicOn"].GetBool());
    EXPECT_EQ(s["store"]["Player_Selected_Color_1"].GetInt(), 1);
    // A float of 1 can be written as a plain 1, which rapidjson parses as an integer. GetDouble
    // accepts that too, while a check for a double type would not.
    EXPECT_EQ(s["store"]["AdScaleRatio"].GetDouble(), 1.0);
    EXPECT_STREQ(s["store"]["Player_Name_1"].GetString(), "Player 1");

    EXPECT_STREQ(s["audio"]["music"].GetString(), "bg_music.mp3");
    EXPECT_FLOAT_EQ(s["audio"]["musicVolume"].GetFloat(), 0.1f);
    ASSERT_EQ(s["audio"]["effects"].Size(), 1u);
    // Effects are those played since the last dump.
    EXPECT_EQ(state()["audio"]["effects"].Size(), 0u);
}

// Compares the names as sets, so a missing name and an unexpected one both fail while their order
// does not matter. Whoever adds or removes a variable in the setup dump has to change this list as
// well.
TEST_F(DumpTest, SetupNamesEveryVariableOfTheMatchSetupStateAndTheFourExtras) {
    playareaInfo record;
    record.TotalNoPlayer_Original = 5;
    gameSaveData = {record};
    const rapidjson::Document s = state();
    const char* const names[] = {"GameMode",
                                 "GameType",
                                 "isComputerEnable",
                                 "TotalNoPlayer",
                                 "isPlayerEnable",
                                 "Player_name",
                                 "Player_name_color_wice",
                                 "_3_PlayerSelectedColor",
                                 "_2_PlayerSelectedCombination",
                                 "Computer_Player_name",
                                 "UserPlayerNo",
                                 "ComputerPlayer",
                                 "isLoadSaveGame",
                                 "curPlayareaInfo",
                                 "gameSaveData",
                                 "dice_speed",
                                 "scale_cookery",
                                 "isMusicOn",
                                 "isSoundOn",
                                 "screenSize",
                                 "scale_y_dev",
                                 "LongdeviceScaleYDiff",
                                 "BackgroundScale",
                                 "isiPhoneX",
                                 "isIPhone5",
                                 "CurscreenSize",
                                 "sceneName",
                                 "snack_cur_board",
                                 "isShareRunning",
                                 "More_App_Link"};
    std::set<std::string> expected(std::begin(names), std::end(names));
    std::set<std::string> dumped;
    for (const auto& m : s["setup"].GetObject()) dumped.insert(m.name.GetString());
    EXPECT_EQ(dumped, expected);
    // These arrays are dumped whole, with ten entries each, although this test fills none of them.
    for (const char* array :
         {"isPlayerEnable", "Player_name", "Player_name_color_wice", "_3_PlayerSelectedColor"}) {
        EXPECT_EQ(s["setup"][array].Size(), 10u) << array;
    }
    // The same records that the test above reads under "saved" also appear here, inside "setup".
    ASSERT_EQ(s["setup"]["gameSaveData"].Size(), 1u);
    EXPECT_EQ(s["setup"]["gameSaveData"][0]["TotalNoPlayer_Original"].GetInt(), 5);
}

// The popup and the hidden token are set after runMatch has stepped its frame and no further frame
// follows, so the dump has to read them live when it is asked.
TEST_F(DumpTest, AMatchSceneDescribesItselfThroughItsInspector) {
    FakeMatch* m = runMatch();
    m->popup = "result";
    m->token(2)->setVisible(false);
    const rapidjson::Document s = state();
    ASSERT_TRUE(s["match"].IsObject());
    const auto& match = s["match"];
    EXPECT_EQ(match["board"].GetInt(), 4);
    // This value, goOutLimit and matchOver come from the scene's own writeMatchFields and land
    // beside the members the dump writes itself, not in an object of their own.
    EXPECT_EQ(match["currentPlayer"].GetInt(), 1);
    ASSERT_EQ(match["goOutLimit"].Size(), 10u);
    EXPECT_EQ(match["goOutLimit"][1].GetInt(), 7);
    EXPECT_FALSE(match["matchOver"].GetBool());
    EXPECT_EQ(match["die"]["tag"].GetInt(), 1);
    EXPECT_STREQ(match["die"]["picture"].GetString(), "dice_1.png");
    EXPECT_FLOAT_EQ(match["die"]["x"].GetFloat(), 384);
    ASSERT_EQ(match["tokens"].Size(), 4u);
    // Tokens are numbered from 1 but the array starts at 0: token 1 is tokens[0], and token 2,
    // hidden above, is tokens[1].
    const auto& t1 = match["tokens"][0];
    EXPECT_EQ(t1["seat"].GetInt(), 1);
    EXPECT_EQ(t1["token"].GetInt(), 1);
    EXPECT_EQ(t1["cell"].GetInt(), 5);
    EXPECT_FLOAT_EQ(t1["x"].GetFloat(), 100);
    // Token k is added to the layer with order k, and that order is what "z" reports.
    EXPECT_EQ(t1["z"].GetInt(), 1);
    EXPECT_FALSE(match["tokens"][1]["visible"].GetBool());
    EXPECT_STREQ(match["popup"].GetString(), "result");
    // The scene goes by the class name its main layer sets in the constructor.
    EXPECT_STREQ(s["scene"].GetString(), "FakeMatch");
}

TEST_F(DumpTest, TaponFindsTheNthShownNodeInTreeOrder) {
    auto scene = engine::Scene::create();
    engine::Layer* layer = scene->addChild(engine::Layer::create());
    engine::Node* hidden = layer->addChild(engine::Node::create());
    // Only the parent is hidden. The sprite inside keeps its own visible flag, so the search has
    // to take the parents into account to skip it.
    hidden->setVisible(false);
    hidden->addChild(engine::Sprite::create("x.png"));  // inside a hidden parent
    engine::Node* flat = layer->addChild(engine::Node::create());
    // Zero on one axis is enough to leave nothing to see, even though the x scale stays 1.
    flat->setScale(1, 0);
    flat->addChild(engine::Sprite::create("x.png"));  // inside a parent at scale 0
    // Added before the sprite "first" but with order 5 against 1, so insertion order and draw
    // order disagree and the test can tell which one the search follows.
    engine::Node* turned = layer->addChild(engine::Node::create(), 5);
    turned->setPosition(100, 200);
    turned->setScale(2);
    turned->setRotation(90);
    engine::Sprite* deep = turned->addChild(engine::Sprite::create("x.png"));
    deep->setContentSize({10, 20});
    deep->setPosition(10, 0);
    engine::Sprite* first = layer->addChild(engine::Sprite::create("x.png"), 1);
    first->setContentSize({4, 4});
    first->setPosition(50, 60);
    engine::Label* label = layer->addChild(engine::Label::create(" OK ", "arial.ttf", 20));

    // The count starts at 1. Four nodes show x.png, but the two under the hidden and the flat
    // parent do not count, so asking for a third gives nullptr.
    EXPECT_EQ(findShownNode(*scene, "x.png", 1), first);  // draw order 1 before 5
    EXPECT_EQ(findShownNode(*scene, "x.png", 2), deep);
    EXPECT_EQ(findShownNode(*scene, "x.png", 3), nullptr);
    // A label is found by its text, both with and without the outer blanks, but only by the whole
    // text: "O" does not find " OK ".
    EXPECT_EQ(findShownNode(*scene, "OK", 1), label);
    EXPECT_EQ(findShownNode(*scene, " OK ", 1), label);
    EXPECT_EQ(findShownNode(*scene, "O", 1), nullptr);

    EXPECT_EQ(designCentre(*first), (engine::Vec2{50, 60}));
    // (10, 0) doubled and turned a quarter clockwise lands at (0, -20) from (100, 200).
    const engine::Vec2 c = designCentre(*deep);
    // Turning by 90 degrees goes through sines and cosines, so the result is compared with a small
    // tolerance.
    EXPECT_NEAR(c.x, 100, 1e-3);
    EXPECT_NEAR(c.y, 180, 1e-3);

    const auto tree = engine::parseJson(dumpTree(*scene));
    ASSERT_TRUE(tree);
    // The root of the tree is the scene itself, so the layer is its first child.
    const auto& layerJson = (*tree)["children"][0];
    EXPECT_STREQ(layerJson["type"].GetString(), "Layer");
    // Hidden and flat nodes are left out of the search but not out of the tree. The children stand
    // in draw order: hidden, flat and label with order 0 as they were added, then "first" with 1
    // and "turned" with 5, hence the indices 2, 3 and 4 below.
    ASSERT_EQ(layerJson["children"].Size(), 5u);
    EXPECT_STREQ(layerJson["children"][0]["type"].GetString(), "Node");  // order 0 first
    EXPECT_STREQ(layerJson["children"][3]["picture"].GetString(), "x.png");
    EXPECT_STREQ(layerJson["children"][2]["text"].GetString(), " OK ");
    // A node without a picture still has the "picture" member, holding null.
    EXPECT_TRUE(layerJson["children"][2]["picture"].IsNull());
    EXPECT_FLOAT_EQ(layerJson["children"][4]["rot"].GetFloat(), 90);
}

}  // namespace
}  // namespace automation
