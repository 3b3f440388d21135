// The automation interface of the real program, on the scenes that exist.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "program.h"

namespace e2e {
namespace {

using rapidjson::Value;

// Depth-first search for the first node whose text (or picture) is the one given.
const Value* findNode(const Value& node, const char* field, const std::string& wanted) {
    // The field is null on nodes without a picture or text, so its type is checked before the
    // string is read. The result points into the parsed document, which must outlive it.
    if (node[field].IsString() && wanted == node[field].GetString()) return &node;
    for (const Value& child : node["children"].GetArray()) {
        // Returns at once with the first match, so a parent wins over its children and an earlier
        // child's subtree over a later one.
        if (const Value* found = findNode(child, field, wanted)) return found;
    }
    return nullptr;
}

const Value* findPicture(const Value& tree, const std::string& picture) {
    return findNode(tree, "picture", picture);
}

TEST(CommandLine, HelpVersionAndBadOptions) {
    Sandbox box;
    const Outcome help = box.run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--offline"), std::string::npos);

    const Outcome version = box.run({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(version.out.rfind("ludo-ladders ", 0), 0u);

    // The option at fault comes first in each list, because front() is what the error must name.
    // The first list spells out its type so that the type of the others can be deduced from it.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--bogus"},
                                                {"--window", "12"},
                                                {"--seed", "x"},
                                                {"--data"},
                                                {"--server", "ftp://ads"}}) {
        const Outcome r = box.run(bad);
        EXPECT_EQ(r.status, 2) << bad.front();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(bad.front()), std::string::npos) << r.err;
    }
}

TEST(Script, ALineThatCannotBeParsedExits2NamingItBeforeAnythingRuns) {
    Sandbox box;
    const Outcome r = box.script("dump state\n# fine\ntap here 3\nquit\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");  // the good first line did not run either
    EXPECT_NE(r.err.find("script line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("tap here 3"), std::string::npos) << r.err;

    // One path does not exist and the other is a folder. Both give status 1, unlike the 2 of a
    // script that was read but could not be parsed.
    for (const char* unreadable : {"nowhere.txt", "."}) {
        const Outcome bad = box.run({"--headless", "--data", "data", "--script", unreadable});
        EXPECT_EQ(bad.status, 1) << unreadable;
        EXPECT_NE(bad.err.find("cannot read the script"), std::string::npos) << bad.err;
    }
}

// A frame is 1/60 s and times are rounded to whole frames. The clock goes from 1 frame (0.016667)
// by 30 to 31 (0.516667), by 15 to 46 (0.766667), stays there for 0.004 s, which is 0.24 of a
// frame, and goes on to 47 (0.783333) for 0.009 s, which is 0.54.
TEST(Script, WaitAndUntilMoveTheVirtualClockByWholeFrames) {
    Sandbox box;
    const Outcome r = box.script(
        "dump state\n"     // before the first frame
        "until scene 1\n"  // the splash screen starts in the first frame
        "wait 0.5\n"
        "dump state\n"
        "until scene 0.25\n"     // that one happened before this line: not found in time
        "until nothing 0.004\n"  // less than half a frame: no frame at all
        "wait 0.009\n"           // rounds to one frame
        "dump state\n"
        "until scene 5\n");  // the main menu replaces the splash screen after 3 s
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    // Three dumps and four untils print a line each; wait prints nothing.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["t"].GetDouble(), 0);
    // No frame has run yet, so there is no scene to name and the stack is empty.
    EXPECT_TRUE(lines[0]["scene"].IsNull());
    EXPECT_EQ(lines[0]["stack"].Size(), 0u);
    EXPECT_STREQ(lines[1]["until"].GetString(), "scene");
    EXPECT_TRUE(lines[1]["found"].GetBool());
    EXPECT_DOUBLE_EQ(lines[1]["t"].GetDouble(), 0.016667);
    EXPECT_DOUBLE_EQ(lines[2]["t"].GetDouble(), 0.516667);
    EXPECT_STREQ(lines[2]["scene"].GetString(), "SplashScreen");
    EXPECT_FALSE(lines[3]["found"].GetBool());
    EXPECT_DOUBLE_EQ(lines[3]["t"].GetDouble(), 0.766667);
    EXPECT_FALSE(lines[4]["found"].GetBool());
    EXPECT_DOUBLE_EQ(lines[4]["t"].GetDouble(), 0.766667);
    EXPECT_DOUBLE_EQ(lines[5]["t"].GetDouble(), 0.783333);
    EXPECT_TRUE(lines[6]["found"].GetBool());
    // The splash screen starts at 0.016667 and stays for 3 s, so the change falls just after 3.0
    // and well before the 5 s limit.
    EXPECT_GT(lines[6]["t"].GetDouble(), 3.0);
    EXPECT_LT(lines[6]["t"].GetDouble(), 3.1);
}

TEST(DumpState, HasEveryPartOfTheStateObjectWithTheGamesValues) {
    Sandbox box;
    // 3.5 s is past the splash screen's 3 s, so the dump shows the main menu.
    const Outcome r = box.script("wait 3.5\ndump state\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 1u);
    const Value& s = lines[0];
    // The order counts too: the loop compares each member with the key at the same index.
    const char* keys[] = {"t",     "scene", "stack", "input", "setup",
                          "saved", "store", "audio", "match"};
    size_t i = 0;
    for (auto m = s.MemberBegin(); m != s.MemberEnd(); ++m, ++i) {
        // Stops at a member too many before keys is read past its end; the check after the loop
        // catches one too few.
        ASSERT_LT(i, std::size(keys));
        EXPECT_STREQ(m->name.GetString(), keys[i]);
    }
    EXPECT_EQ(i, std::size(keys));
    EXPECT_STREQ(s["scene"].GetString(), "MainScreen");
    ASSERT_EQ(s["stack"].Size(), 1u);
    EXPECT_STREQ(s["stack"][0].GetString(), "MainScreen");
    EXPECT_TRUE(s["input"].IsBool());

    const Value& setup = s["setup"];
    // These are checked by presence only, so their order is free. The names must match the dump's
    // letter for letter, odd spellings included.
    for (const char* name : {"GameMode",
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
                             "More_App_Link"}) {
        EXPECT_TRUE(setup.HasMember(name)) << name;
    }
    for (const char* array :
         {"isPlayerEnable", "Player_name", "Player_name_color_wice", "_3_PlayerSelectedColor"}) {
        // Ten slots whatever the number of players. Slot 1 holds "Player 1" below, so the index is
        // the player's number.
        ASSERT_TRUE(setup[array].IsArray()) << array;
        EXPECT_EQ(setup[array].Size(), 10u) << array;
    }
    // What the launch loaded and computed for the default 1080 x 1920 device.
    EXPECT_STREQ(setup["Player_name"][1].GetString(), "Player 1");
    EXPECT_EQ(setup["_3_PlayerSelectedColor"][6].GetInt(), 6);
    EXPECT_STREQ(setup["Computer_Player_name"].GetString(), "You");
    EXPECT_EQ(setup["CurscreenSize"]["width"].GetInt(), 1080);
    EXPECT_EQ(setup["CurscreenSize"]["height"].GetInt(), 1920);
    // 768 is the width of the design space, whose centre the tree test finds at 384; CurscreenSize
    // above is the device's own size.
    EXPECT_EQ(setup["screenSize"]["width"].GetInt(), 768);
    EXPECT_FLOAT_EQ(setup["scale_y_dev"].GetFloat(), 0.8f);
    EXPECT_FLOAT_EQ(setup["dice_speed"].GetFloat(), 0.3f);
    EXPECT_GT(setup["More_App_Link"].Size(), 0u);

    EXPECT_TRUE(s["saved"].IsArray());
    EXPECT_TRUE(s["store"]["isGameLaunchFirstTime"].GetBool());
    EXPECT_STREQ(s["store"]["Player_Name_2"].GetString(), "Player 2");
    EXPECT_EQ(s["store"]["Player_Selected_Color_3"].GetInt(), 3);
    const Value& audio = s["audio"];
    EXPECT_TRUE(audio.HasMember("music"));
    EXPECT_FLOAT_EQ(audio["musicVolume"].GetFloat(), 0.1f);
    EXPECT_FLOAT_EQ(audio["effectsVolume"].GetFloat(), 0.5f);
    EXPECT_TRUE(audio["effects"].IsArray());
    // No match has been started from the main menu, so there is nothing to describe.
    EXPECT_TRUE(s["match"].IsNull());
}

// Only the height differs from the default device, so a changed value here comes from the taller
// screen. After 0.1 s the splash screen is still up, which shows that these values are set early
// in the launch.
TEST(DumpState, TheWindowSizeIsTheSimulatedDevice) {
    Sandbox box;
    const Outcome r = box.script("wait 0.1\ndump state\n", {"--window", "1080x2160"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 1u);
    const Value& setup = lines[0]["setup"];
    EXPECT_EQ(setup["CurscreenSize"]["height"].GetInt(), 2160);
    EXPECT_FLOAT_EQ(setup["scale_y_dev"].GetFloat(), 0.7f);
    EXPECT_TRUE(setup["isiPhoneX"].GetBool());
}

TEST(DumpTree, EveryNodeHasEveryField) {
    Sandbox box;
    const Outcome r = box.script("wait 0.5\ndump tree\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_STREQ(lines[0]["type"].GetString(), "Scene");
    int nodes = 0;
    // Walks the tree with a stack of its own instead of recursion. The pointers refer into lines,
    // which stays alive and unchanged during the walk; the order of the visits does not matter
    // here.
    std::vector<const Value*> todo{&lines[0]};
    while (!todo.empty()) {
        const Value& n = *todo.back();
        todo.pop_back();
        ++nodes;
        for (const char* field :
             {"type", "picture", "text", "tag", "name", "x", "y", "wx", "wy", "w", "h", "sx", "sy",
              "rot", "z", "visible", "opacity", "actions", "children"}) {
            // An assertion and not an expectation, because the lookups below need the member to
            // exist.
            ASSERT_TRUE(n.HasMember(field)) << field;
        }
        EXPECT_TRUE(n["picture"].IsNull() || n["picture"].IsString());
        EXPECT_TRUE(n["text"].IsNull() || n["text"].IsString());
        for (const Value& c : n["children"].GetArray()) todo.push_back(&c);
    }
    EXPECT_GT(nodes, 3);
    // The scene's centre in design space is the centre of the design space.
    EXPECT_FLOAT_EQ(lines[0]["wx"].GetFloat(), 384);
    // 384 and 512 are half of a 768 x 1024 design space.
    EXPECT_FLOAT_EQ(lines[0]["wy"].GetFloat(), 512);
    // The splash screen: its background sprite at the centre, its bar filling.
    const Value* background = findPicture(lines[0], "SP_Bg.png");
    ASSERT_NE(background, nullptr);
    EXPECT_STREQ((*background)["type"].GetString(), "Sprite");
    EXPECT_FLOAT_EQ((*background)["wx"].GetFloat(), 384);
}

// Both commands cost two frames: the tap ends at 2 / 60 = 0.033333 and the tapon at 4 / 60 =
// 0.066667. The dumps between them take no time.
TEST(Input, TapTakesTwoFramesAndTaponExits2WhenNothingShows) {
    Sandbox box;
    const Outcome tap = box.script("tap 600 300\ndump state\ntapon SP_Bg.png\ndump state\n");
    ASSERT_EQ(tap.status, 0) << tap.err;
    const auto lines = tap.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0]["t"].GetDouble(), 0.033333);
    EXPECT_DOUBLE_EQ(lines[1]["t"].GetDouble(), 0.066667);

    // A label's text stands in for a picture (a name on the multiplayer setup).
    const Outcome text = box.script(
        "wait 5.5\ntapon MN_play.png\nwait 2\ntapon LV_ludo.png\nwait 2\n"
        "tapon LV_multi_player.png\nwait 2\ntapon Player 1 1\n");
    EXPECT_EQ(text.status, 0) << text.err;

    // The first picture is shown nowhere. The second is on the splash screen and was tapped above
    // without a number, but with 2 nothing answers.
    for (const char* missing : {"tapon nothing.png", "tapon SP_Bg.png 2"}) {
        const Outcome r = box.script(std::string("wait 0.1\n") + missing + "\ndump state\n");
        EXPECT_EQ(r.status, 2) << missing;
        // The dump after the failed tapon did not run: the script ends at the command that fails.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("script line 2"), std::string::npos) << r.err;
    }
}

TEST(Input, KeyBackOnTheMainMenuAsksTheHostForItsExitPrompt) {
    Sandbox box;
    const Outcome r = box.script("wait 3.5\nkey back\nwait 0.1\n", {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto calls = eventsNamed(box, "trace.jsonl", "host");
    // back() below needs at least one call, so an empty list stops the test.
    ASSERT_FALSE(calls.empty());
    // Only the last call is compared, since the banner networks also make host calls during the
    // launch.
    EXPECT_STREQ(calls.back()["method"].GetString(), "showExitPop");
}

TEST(Input, TypeWithNoEditBoxOpenGoesNowhereAFrameACharacter) {
    Sandbox box;
    const Outcome r = box.script("type Zoë\nerase 2\nenter\ndump state\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 1u);
    // ë counts as one character, though it is two bytes in UTF-8.
    EXPECT_DOUBLE_EQ(lines[0]["t"].GetDouble(), 0.1);  // 3 + 2 + 1 frames
    // Typing into nothing leaves a message on the error output, but the run goes on and still ends
    // with status 0.
    EXPECT_NE(r.err.find("no edit box is open"), std::string::npos);
}

// The splash screen has about half of its 3 s left when the pause begins. Had its timers run on,
// the 5 s in the background would have brought up the main menu before the first dump; after
// resuming, 2 s are enough to finish it.
TEST(Lifecycle, BackgroundRunsThePauseHandlerAndStopsTheFrameWork) {
    Sandbox box;
    const Outcome r =
        box.script("wait 1.5\nbackground\nwait 5\ndump state\nforeground\nwait 2\ndump state\n",
                   {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u);
    // Paused: the clock ran on, the splash screen's timers did not.
    EXPECT_DOUBLE_EQ(lines[0]["t"].GetDouble(), 6.5);
    EXPECT_STREQ(lines[0]["scene"].GetString(), "SplashScreen");
    EXPECT_FLOAT_EQ(lines[0]["audio"]["musicVolume"].GetFloat(), 0);
    EXPECT_FLOAT_EQ(lines[0]["audio"]["effectsVolume"].GetFloat(), 0.001f);
    // Resumed: the volumes are back and the splash screen goes on to the main menu.
    EXPECT_STREQ(lines[1]["scene"].GetString(), "MainScreen");
    EXPECT_FLOAT_EQ(lines[1]["audio"]["musicVolume"].GetFloat(), 0.1f);
    EXPECT_FLOAT_EQ(lines[1]["audio"]["effectsVolume"].GetFloat(), 1.0f);
    // The pause wrote the saved-match list.
    bool saved = false;
    for (const auto& e : eventsNamed(box, "trace.jsonl", "store"))
        saved = saved || std::string(e["key"].GetString()) == "savedGameData";
    EXPECT_TRUE(saved);
}

TEST(Screenshot, WritesAPngRelativeToTheWorkingFolder) {
    Sandbox box;
    const Outcome r = box.script("wait 0.1\nscreenshot shot.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // These eight bytes are the signature that opens every PNG file.
    EXPECT_EQ(box.read("shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");

    const Outcome bad = box.script("wait 0.1\nscreenshot no/such/folder/shot.png\n");
    // The command is well formed and fails only when the file is written, so the status is 1 and
    // not the 2 of a parse error.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("screenshot"), std::string::npos);
}

// The main menu comes up shortly after 3 s, so 3.2 s is long enough to trace both scenes. The wait
// after quit must add nothing, which the bound on t checks for each event.
TEST(Trace, OneJsonLinePerEventUntilTheRunEnds) {
    Sandbox box;
    const Outcome r = box.script("wait 3.2\nquit\nwait 5\n", {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    Outcome trace;
    // Filling out by hand lets lines() parse the trace, one JSON object per line.
    trace.out = box.read("trace.jsonl");
    const auto events = trace.lines();
    ASSERT_FALSE(events.empty());
    std::vector<std::string> scenes;
    for (const auto& e : events) {
        ASSERT_TRUE(e["t"].IsNumber());
        ASSERT_TRUE(e["ev"].IsString());
        EXPECT_LE(e["t"].GetDouble(), 3.2);  // nothing after quit
        if (std::string(e["ev"].GetString()) == "scene")
            scenes.push_back(std::string(e["name"].GetString()) + " " + e["how"].GetString());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen run", "MainScreen replace"}));
    // The first launch's defaults are traced as they are stored, typed as written.
    const auto stores = eventsNamed(box, "trace.jsonl", "store");
    ASSERT_FALSE(stores.empty());
    EXPECT_STREQ(stores[0]["key"].GetString(), "AdScaleRatio");
    // Read as a number: the store observer writes a value by its stored type and not as text.
    EXPECT_EQ(stores[0]["value"].GetDouble(), 1.0);
}

TEST(DataFolder, DefaultsToTheUsersDataFolderAndHoldsStoreAndLog) {
    Sandbox box;
    box.write("script.txt", "wait 0.1\n");
    const std::string home = box.path("home");
    // Only the home folder itself is made here, so the folders below it have to come from the run.
    std::filesystem::create_directories(home);
    // XDG_DATA_HOME would take precedence over HOME, so env removes it; otherwise the result would
    // depend on the settings of the machine that runs the test.
    const Outcome r = box.runCommand({"env", "-u", "XDG_DATA_HOME", "HOME=" + home, LL_PROGRAM,
                                      "--headless", "--script", "script.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string data = home + "/.local/share/ludo-ladders";
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "/store.sqlite"));
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "/log.txt"));

    const Outcome given = box.script("wait 0.1\n");
    ASSERT_EQ(given.status, 0) << given.err;
    // The same kind of run started through script() keeps its store in the sandbox's data folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(box.path("data/store.sqlite")));
}

// The script mixes touches, a key, a pause and both dumps, so that a difference in timing or
// random numbers between the runs would show in the text.
TEST(Replay, SameSeedAndScriptGiveIdenticalDumpsAndTraces) {
    const std::string script =
        "wait 0.3\ntap 500 400\ndump tree\nwait 3\nkey back\nbackground\nforeground\n"
        "wait 1\ndump state\ndump tree\n";
    std::string out[2], trace[2];
    for (int i = 0; i < 2; ++i) {
        // A new sandbox for each round: a store left by the first run would change what the second
        // one loads and traces.
        Sandbox box;
        const Outcome r = box.script(script, {"--seed", "77", "--trace", "trace.jsonl"});
        ASSERT_EQ(r.status, 0) << r.err;
        out[i] = r.out;
        trace[i] = box.read("trace.jsonl");
    }
    EXPECT_FALSE(out[0].empty());
    EXPECT_FALSE(trace[0].empty());
    // Compared as whole texts, so the order of events and the printed form of each number must
    // agree as well.
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(trace[0], trace[1]);
}

// Plays one script three times: as it is, with --offline, and cut off from the network. The first
// and the last must match exactly, so the answer to isConnected follows the option and not the
// machine.
TEST(Replay, ALinkReplaysTheSameWithOrWithoutANetworkAndOfflineShowsTheNetworkError) {
    // The main menu's more-apps button asks the host whether the device is online.
    const std::string script =
        "wait 5.5\ntapon More_App_Icon_0.png\nwait 1\ndump state\ndump tree\n";
    const std::vector<std::string> args = {"--headless", "--data",  "data",  "--seed",
                                           "3",          "--trace", "trace.jsonl", "--script",
                                           "script.txt"};
    struct Run {
        std::string out, trace, hostCalls;
    };
    // prefix goes before the program in the command line, so that another command can start it.
    // Failures are reported with EXPECT because ASSERT returns without a value, which a function
    // returning a Run cannot do.
    auto play = [&](const std::vector<std::string>& prefix, bool offline) {
        Sandbox box;
        box.write("script.txt", script);
        std::vector<std::string> argv = prefix;
        argv.push_back(LL_PROGRAM);
        argv.insert(argv.end(), args.begin(), args.end());
        if (offline) argv.push_back("--offline");
        const Outcome r = box.runCommand(argv);
        EXPECT_EQ(r.status, 0) << r.err;
        Run run{r.out, box.read("trace.jsonl"), ""};
        for (const auto& call : eventsNamed(box, "trace.jsonl", "host")) {
            // Joins the calls into one string, with the result where there is one: a connected
            // check gives "isConnected=true ", and a call without a result just its name and a
            // space.
            run.hostCalls += call["method"].GetString();
            if (call.HasMember("result"))
                run.hostCalls += call["result"].GetBool() ? "=true" : "=false";
            run.hostCalls += " ";
        }
        return run;
    };

    // The first banner pass of the launch asks the host's networks before the tap.
    const std::string bannerPass = "facebookBannerLoad appLovinBannerLoad startAppBannerLoad ";
    const Run online = play({}, false);
    // The banner calls come first, and the tap adds a single check, which says the device is
    // online.
    EXPECT_EQ(online.hostCalls, bannerPass + "isConnected=true ");
    EXPECT_FALSE(online.out.empty());

    const Run offline = play({}, true);
    // The failed check is followed by the error message, which the online run does not show.
    EXPECT_EQ(offline.hostCalls, bannerPass + "isConnected=false showNetworkErrorMessage ");

    // A network namespace of its own has no route out: the machine is offline.
    if (Sandbox().runCommand({"unshare", "-rn", "true"}).status != 0)
        GTEST_SKIP() << "no network namespace can be made here";
    // unshare starts the program in a new network namespace. The checks above have already run by
    // now, so a machine that cannot make one skips only this last part.
    const Run cut = play({"unshare", "-rn"}, false);
    EXPECT_EQ(cut.out, online.out);
    EXPECT_EQ(cut.trace, online.trace);
}

// Commands go in one at a time and each answer is read before the next is sent, so the program has
// to write its output out at once; an answer held back in a buffer would leave both sides waiting.
TEST(StandardInput, EachAnswerArrivesBeforeTheNextCommandIsSent) {
    Sandbox box;
    Conversation talk(box, {"--headless", "--data", "data", "--seed", "5", "--script", "-"});
    talk.send("dump state");
    const std::string first = talk.readLine();
    ASSERT_FALSE(first.empty());
    // No frame has run before the first command, so the dump opens with time 0.
    EXPECT_EQ(first.rfind("{\"t\":0,", 0), 0u) << first;
    talk.send("wait 1");
    talk.send("until nothing 0.5");
    const std::string until = talk.readLine();
    // 60 frames of wait and 30 of until make 90, and 90 / 60 = 1.5.
    EXPECT_EQ(until, R"({"until":"nothing","found":false,"t":1.5})");
    talk.send("bogus");
    // Here the lines before the bad one have already run and answered, unlike a script file, which
    // is parsed whole first. The status is 2 in both cases, and the bad line is counted as the
    // fourth one sent.
    EXPECT_EQ(talk.finish(), 2);
    EXPECT_NE(box.read("stderr.txt").find("script line 4"), std::string::npos);
}

// With no script to end the run, the demo has to stop by itself; a status of 0 shows that reaching
// its end is not an error.
TEST(Demo, HeadlessWithoutAScriptGoesAsFarAsTheScreensExistAndEnds) {
    Sandbox box;
    const Outcome r = box.run({"--headless", "--autoplay", "--data", "data", "--seed", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");  // progress goes to the log, not to standard output
    EXPECT_NE(r.err.find("Demo:"), std::string::npos);
}

TEST(CommandLine, AServerUrlIsTakenAndAnythingElseRefused) {
    Sandbox box;
    // No server is started for this address: the URL only has to be accepted, and the run succeeds
    // without an answer.
    EXPECT_EQ(box.script("wait 0.1\n", {"--server", "http://127.0.0.1:9"}).status, 0);
    // Refused as a bad option with status 2, like the ftp address in the first test.
    EXPECT_EQ(box.script("wait 0.1\n", {"--server", "javascript:alert(1)"}).status, 2);
}

}  // namespace
}  // namespace e2e
