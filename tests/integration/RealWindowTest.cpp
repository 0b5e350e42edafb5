/*
 * Plays the same session twice and compares the pictures. The first half runs in this process
 * without a window: it saves reference PNGs and records the screen points it presses and the
 * number of comic taps. The second half starts the game's executable on a virtual X server, sends
 * those points and keys with xdotool, and dumps the window with xwd. It needs the first half's
 * results, so the order is fixed. Pictures are judged by their mean difference per channel, with a
 * tolerance for each screen.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "battle/GameScene.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "core/PopupManager.h"
#include "popups/Popup_IntroCartoon.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"
#include "support/RunPilot.h"

namespace fs = std::filesystem;

namespace {

// The headless pictures are asserted to have this size and the window is asked for it, so a frame
// point maps to a window pixel without scaling.
constexpr int kWidth = 450, kHeight = 800;

// An RGB picture, row by row from the top.
struct Picture {
    // On success rgb holds 3 * w * h bytes with no padding between rows; an empty rgb means that
    // no picture could be read.
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
};

Picture LoadPng(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    // Converted to plain RGB bytes whatever the file's own format is, so that it can be compared
    // byte by byte with a window dump.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // SDL may pad each row up to the pitch, so rows are copied one at a time and only their 3
        // * w colour bytes are kept.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        p.rgb.insert(p.rgb.end(), row, row + 3 * s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

// An X window dump (xwd) of a 24- or 32-bit TrueColor window.
Picture LoadXwd(const fs::path& file) {
    Picture p;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
    // Reads the header's 32-bit word number i, which is stored with the high byte first whatever
    // order the pixels use: bytes 00 00 01 C2 give 450.
    auto card = [&](size_t i) {
        const uint8_t* b = d.data() + 4 * i;
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    };
    // Must come before the first card() call: 100 bytes hold words 0 to 24, and the highest word
    // read below is 19.
    if (d.size() < 100) return p;
    const uint32_t headerSize = card(0), byteOrder = card(7), bpp = card(11), bytesPerLine = card(12);
    const uint32_t redMask = card(14), ncolors = card(19);
    const int w = static_cast<int>(card(4)), h = static_cast<int>(card(5));
    // The pixels follow the header and a colour map of 12 bytes per entry: a header of 104 bytes
    // with 256 entries puts them at 104 + 3072 = 3176.
    const size_t data = headerSize + 12 * size_t{ncolors};
    // A dump that is cut short, or that does not use four bytes per pixel, gives an empty picture.
    if (bpp != 32 || d.size() < data + size_t{bytesPerLine} * static_cast<size_t>(h)) return p;
    p.w = w;
    p.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* b = d.data() + data + y * bytesPerLine + 4 * x;
            // Byte order 0 means the low byte comes first: bytes 33 22 11 00 make 0x00112233,
            // which with a red mask of 0xff0000 is red 0x11, green 0x22, blue 0x33. With another
            // mask red and blue are swapped.
            const uint32_t v = byteOrder == 0 ? (uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0])
                                              : (uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3]);
            const bool rgb = redMask == 0xff0000;
            p.rgb.push_back(static_cast<uint8_t>(rgb ? v >> 16 : v));
            p.rgb.push_back(static_cast<uint8_t>(v >> 8));
            p.rgb.push_back(static_cast<uint8_t>(rgb ? v : v >> 16));
        }
    return p;
}

// Mean absolute difference per channel, 0..255; infinite for pictures of different sizes.
double Difference(const Picture& a, const Picture& b) {
    // Infinity also stands for a failed grab, so the loops that wait for a small difference simply
    // try again.
    if (a.w != b.w || a.h != b.h || a.rgb.empty()) return INFINITY;
    double sum = 0;
    // For one pixel, (10, 20, 30) against (13, 20, 24) gives (3 + 0 + 6) / 3 = 3.
    for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int{a.rgb[i]} - int{b.rgb[i]});
    return sum / static_cast<double>(a.rgb.size());
}

bool OnPath(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with `env` added (and SDL_VIDEODRIVER removed); its output goes to `log`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log) {
    const pid_t pid = fork();
    // The parent returns here with the child's pid, or with -1 when the fork failed, a value Stop
    // ignores.
    if (pid != 0) return pid;
    // An inherited setting would override SDL's own choice of driver, and the game has to open a
    // real X window.
    unsetenv("SDL_VIDEODRIVER");
    // putenv keeps the pointer instead of copying the text; the strings in env stay alive until
    // the exec replaces the process.
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    if (FILE* f = std::fopen(log.c_str(), "w")) {
        dup2(fileno(f), 1);
        dup2(fileno(f), 2);
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when the program could not be started. _exit skips the exit handlers and stdio
    // buffers copied from the test process; 127 is the shell's code for a command not found.
    _exit(127);
}

// Asks the process to end, gives it about 5 seconds (50 polls of 100 ms), then kills it. Either
// way waitpid collects it, so no zombie is left behind.
void Stop(pid_t pid) {
    // Covers a process that was never started. The check matters because kill() with -1 would
    // signal every process the user may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Returns what a shell command prints, without trailing newlines and spaces; it is empty when the
// command prints nothing or cannot be run. Lines longer than the buffer arrive in pieces and are
// joined again.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// The game in a real X window on a virtual X server, played with real mouse and key events sent from
// outside its process, and its window pictures compared with the ones the same steps draw headless.
class RealWindowTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        // A machine without these tools skips the test instead of failing it. Nothing has been
        // spawned by then, so both pids are still -1.
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
        GameSceneTest::SetUp();
        work = dataDir_ / "window";
        fs::create_directories(work);
    }
    void TearDown() override {
        // The game goes first, while its X server still runs, so that it can end on the signal
        // instead of losing its display.
        Stop(game);
        Stop(xserver);
        GameSceneTest::TearDown();
    }

    // Window pixels (origin top-left) of a point of the frame (origin bottom-left).
    static std::pair<int, int> WindowPoint(engine::Vec2 frame) {
        // Only y is flipped: with a height of 800, the frame point (225, 200) becomes the window
        // pixel (225, 600).
        return {static_cast<int>(std::lround(frame.x)), kHeight - static_cast<int>(std::lround(frame.y))};
    }
    void SaveHeadless(const std::string& name) {
        // One more frame is run so that the picture shows the state after the latest input.
        Frames(1);
        renderer_->Render();
        ASSERT_TRUE(renderer_->SavePNG((work / (name + ".png")).string()));
    }
    // The window's picture; with PEG_SCREENSHOT_DIR set it is kept there as window_<name>.png.
    Picture Grab(const std::string& name) {
        const fs::path file = work / (name + ".xwd");
        // The command names no display, so DISPLAY must already be set in this process. Its exit
        // status is not used: a dump that cannot be read shows up as an empty picture.
        std::system(("xwd -silent -id " + window + " -out " + file.string() + " 2>/dev/null").c_str());
        Picture p = LoadXwd(file);
        if (const char* dir = std::getenv("PEG_SCREENSHOT_DIR"); dir && !p.rgb.empty())
            if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgb.data(), p.w, p.h, 24, 3 * p.w,
                                                                    SDL_PIXELFORMAT_RGB24)) {
                IMG_SavePNG(s, (std::string(dir) + "/window_" + name + ".png").c_str());
                SDL_FreeSurface(s);
            }
        return p;
    }
    // Runs one xdotool command on the virtual display. It must return void because ASSERT_EQ
    // leaves the function with a plain return.
    void X(const std::string& args) {
        ASSERT_EQ(std::system((display + " xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
    }
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    fs::path work;
    pid_t xserver = -1, game = -1;
    // display holds the whole assignment, such as "DISPLAY=:135", used both as a shell prefix and
    // as an environment entry for the game; window is the id that xdotool printed.
    std::string display, window;
};

// Upper limits (6 or 10) accept small drawing differences between window and headless pictures;
// lower limits (0.5, 3 or 6) prove that an input changed the screen.
TEST_F(RealWindowTest, ConsentShotAndPauseByRealInputMatchTheHeadlessPictures) {
    // Past the pin explanation on both sides, so the shot is followed by the same board.
    engine::Prefs::SetInt("Tuto_Pin", 99);
    // Headless: the same steps, for the pictures and the points to press.
    std::string error;
    ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
    ASSERT_TRUE(FramesUntil([] { return engine::GameObject::Find("Popup_Term") != nullptr; }));
    Frames(60);
    SaveHeadless("consent");
    engine::GameObject* yes = engine::GameObject::Find("Popup_Term")->FindPath("Panel/Button_Yes");
    ASSERT_NE(yes, nullptr);
    // Taken before the tap, while the popup is still there to be measured; the other buttons
    // follow the same order.
    const engine::Vec2 yesScreen = testing_support::ScreenCentre(yes);
    Tap(yes);
    GameScene* scene = GameScene::Instance();
    ASSERT_TRUE(scene && FramesUntil([scene] { return scene->isLoadComplete; }));
    // The intro comic of the first start, read through by taps (each panel fades in for up to a second).
    Frames(2);
    auto* comic = PopupManager::Instance()->FindPopup<Popup_IntroCartoon>();
    ASSERT_NE(comic, nullptr);
    engine::GameObject* comicTouch = comic->gameObject()->FindPath("Button_Touch");
    engine::GameObject* comicEnd = comic->gameObject()->FindPath("Button_End");
    ASSERT_TRUE(comicTouch && comicEnd);
    const engine::Vec2 comicTouchScreen = testing_support::ScreenCentre(comicTouch);
    const engine::Vec2 comicEndScreen = testing_support::ScreenCentre(comicEnd);
    int comicTaps = 0;
    // Taps until the end button shows, at most 10 times, and counts the taps so that the window
    // half can repeat them: if the button appears after the fourth tap, the window gets four
    // clicks.
    for (Frames(70); !comicEnd->activeInHierarchy() && comicTaps < 10; Frames(70), ++comicTaps) Tap(comicTouch);
    Tap(comicEnd);
    testing_support::BattleBot bot(*scene->gameField, *scene->pegManager);
    ASSERT_TRUE(bot.WaitReady());
    Frames(120);
    const engine::Vec3 launch = scene->pegManager->GetMap()->GetStartPos();
    const engine::Vec2 aim = testing_support::BattleBot::ScreenPoint({launch.x - 1.0f, launch.y - 2.5f, 0});
    // The same gesture as the bot's shot, as two screen points: the press at (-1.0, -2.5) from the
    // launch point plus the bot's offset (0.2, -0.3) ends at (-0.8, -2.8).
    const engine::Vec2 drag = testing_support::BattleBot::ScreenPoint({launch.x - 0.8f, launch.y - 2.8f, 0});
    bot.Shoot({launch.x - 1.0f, launch.y - 2.5f, 0}, {0.2f, -0.3f, 0});
    ASSERT_TRUE(bot.WaitReady());
    Frames(60);
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(60);
    ASSERT_TRUE(engine::GameObject::Find("Popup_Pause")) << "Escape opens the pause headless";
    SaveHeadless("pause");
    Screenshot("headless_pause");
    // Home to the lobby, where Escape asks to quit; "No" keeps the game, and Start begins a run.
    engine::GameObject* home = engine::GameObject::Find("Popup_Pause")->FindPath("Panel/Button_Home");
    ASSERT_NE(home, nullptr);
    const engine::Vec2 homeScreen = testing_support::ScreenCentre(home);
    Tap(home);
    Frames(30);
    engine::GameObject* goHome = engine::GameObject::Find("Popup_Notice");
    ASSERT_NE(goHome, nullptr) << "home asks before it gives the run up";
    const engine::Vec2 goHomeYesScreen = testing_support::ScreenCentre(goHome->FindPath("Panel/Button_Yes"));
    Tap(goHome->FindPath("Panel/Button_Yes"));
    // Waits for the popups and the fade as well as the lobby, since either would still cover part
    // of the reference picture.
    ASSERT_TRUE(FramesUntil([scene] {
        return scene->lobby->activeInHierarchy() && PopupManager::Instance()->OpenPopups().empty() &&
               !PopupManager::Instance()->spFade->gameObject()->activeSelf();
    }));
    Frames(60);
    SaveHeadless("lobby");
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(30);
    engine::GameObject* quit = engine::GameObject::Find("Popup_Notice");
    ASSERT_NE(quit, nullptr) << "Escape in the lobby asks to quit";
    SaveHeadless("quit");
    const engine::Vec2 noScreen = testing_support::ScreenCentre(quit->FindPath("Panel/Button_No"));
    // The quit question is still open here. Neither "No" nor Start is pressed in this half; only
    // their positions are needed for the window.
    engine::GameObject* start = scene->lobby->FindPath("Panels/Panel_Battle/Btn_Start");
    ASSERT_NE(start, nullptr);
    const engine::Vec2 startScreen = testing_support::ScreenCentre(start);
    const Picture consentHeadless = LoadPng(work / "consent.png"), pauseHeadless = LoadPng(work / "pause.png");
    // Pictures of different sizes would compare as infinitely different, so a wrong size is
    // reported here by itself.
    ASSERT_EQ(consentHeadless.w, kWidth);
    ASSERT_EQ(consentHeadless.h, kHeight);

    // The window: a virtual X server, and the game on it with the usual video driver.
    const int number = 90 + getpid() % 100;
    display = "DISPLAY=:" + std::to_string(number);
    xserver = Spawn({"Xvfb", ":" + std::to_string(number), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"}, {},
                    work / "xvfb.log");
    // The server's socket appears once it is listening; the wait is about 10 seconds at most.
    for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i) Sleep(100);
    ASSERT_TRUE(fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) << "the X server did not start";
    {
        fs::create_directories(work / "data");
        std::string prefsError;
        auto prefs = engine::SqlitePreferenceStore::Open(work / "data" / "prefs.db", prefsError);
        ASSERT_TRUE(prefs) << prefsError;
        prefs->SetInt("Tuto_Pin", 99);
        // The game reads its own data directory, so the value has to be in that database before
        // the game starts; the store goes out of scope before then too.
        ASSERT_TRUE(prefs->Flush());
    }
    char self[4096] = {};
    // readlink adds no terminator, so one byte of the zeroed buffer is left over to end the path.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The game is expected next to the test's own executable.
    const fs::path exe = fs::path(self).parent_path() / "pegbattle";
    {
        // Past the pin explanation, as the headless half is: the tutorials are out of this test's way.
        fs::create_directories(work / "data");
        std::string prefsError;
        auto prefs = engine::SqlitePreferenceStore::Open(work / "data" / "prefs.db", prefsError);
        ASSERT_TRUE(prefs) << prefsError;
        prefs->SetInt("Tuto_Pin", 99);
        ASSERT_TRUE(prefs->Flush());
    }
    game = Spawn({exe.string(), "--data-dir", (work / "data").string(), "--window",
                  std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed", "1"},
                 {display, "SDL_AUDIODRIVER=dummy"}, work / "game.log");
    // The search prints nothing until the window is visible, so an empty id means trying again;
    // head keeps a single id if several windows match.
    for (int i = 0; i < 100 && window.empty(); ++i, Sleep(100))
        window = Output(display + " xdotool search --onlyvisible --name 'Peg Battle' 2>/dev/null | head -1");
    ASSERT_FALSE(window.empty()) << "no game window";
    // Set for this process as well, because Grab runs xwd without a display of its own.
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);

    // The consent, as drawn headless, then tapped.
    double consentDiff = INFINITY;
    // Stops at the first picture that is close enough. While the game is still loading the
    // difference stays large, and after 100 tries the last value fails the check below.
    for (int i = 0; i < 100 && consentDiff > 6; ++i, Sleep(100)) consentDiff = Difference(Grab("consent"), consentHeadless);
    EXPECT_LE(consentDiff, 6) << "the window's consent looks like the headless one";
    const auto [yx, yy] = WindowPoint(yesScreen);
    X("mousemove --window " + window + " " + std::to_string(yx) + " " + std::to_string(yy) + " click 1");
    // The test cannot ask the other process whether it is ready, so fixed waits replace
    // FramesUntil here.
    Sleep(4000);
    const auto [cx, cy] = WindowPoint(comicTouchScreen);
    // The pause of 1.5 seconds is longer than a panel's fade of up to a second, so each click
    // meets a finished panel, as in the headless half.
    for (int i = 0; i < comicTaps; ++i, Sleep(1500))
        X("mousemove --window " + window + " " + std::to_string(cx) + " " + std::to_string(cy) + " click 1");
    const auto [ex, ey] = WindowPoint(comicEndScreen);
    X("mousemove --window " + window + " " + std::to_string(ex) + " " + std::to_string(ey) + " click 1");
    Sleep(1500);
    const Picture board = Grab("board");
    EXPECT_GT(Difference(board, consentHeadless), 6) << "the consent is gone";

    // A shot: pressed, dragged and released.
    const auto [ax, ay] = WindowPoint(aim);
    const auto [dx, dy] = WindowPoint(drag);
    // Press, move and release are separate commands with pauses, so that the game runs frames with
    // the button held and sees a drag.
    X("mousemove --window " + window + " " + std::to_string(ax) + " " + std::to_string(ay) + " mousedown 1");
    Sleep(200);
    X("mousemove --window " + window + " " + std::to_string(dx) + " " + std::to_string(dy));
    Sleep(200);
    X("mouseup 1");
    Sleep(300);
    // The limit is low because a shot changes only a small part of the window.
    EXPECT_GT(Difference(Grab("shot"), board), 0.5) << "the shot moved something";
    // Leaves the shot time to finish, so that the pause opens over a settled board like the
    // headless one.
    Sleep(8000);

    // Escape opens the pause.
    const Picture beforePause = Grab("before_pause");
    X("key Escape");
    double pauseDiff = INFINITY;
    for (int i = 0; i < 30 && pauseDiff > 10; ++i, Sleep(100)) pauseDiff = Difference(Grab("pause"), pauseHeadless);
    EXPECT_LE(pauseDiff, 10) << "the window's pause looks like the headless one";
    // Compared with the window's own earlier picture, to show that the key press itself changed
    // something.
    const double pauseChange = Difference(Grab("pause"), beforePause);
    EXPECT_GT(pauseChange, 3) << "Escape changed the picture";
    std::printf("window against headless: consent %.2f, pause %.2f; the pause changed the window by %.2f\n",
                consentDiff, pauseDiff, pauseChange);

    // The lobby path by mouse and key: home, Escape's question, "No", then Start.
    const Picture lobbyHeadless = LoadPng(work / "lobby.png"), quitHeadless = LoadPng(work / "quit.png");
    const auto [hx, hy] = WindowPoint(homeScreen);
    X("mousemove --window " + window + " " + std::to_string(hx) + " " + std::to_string(hy) + " click 1");
    Sleep(1000);
    const auto [gx, gy] = WindowPoint(goHomeYesScreen);
    X("mousemove --window " + window + " " + std::to_string(gx) + " " + std::to_string(gy) + " click 1");
    double lobbyDiff = INFINITY;
    // Polling also covers the fade into the lobby: pictures taken during it differ too much and
    // are taken again, for about 6 seconds.
    for (int i = 0; i < 60 && lobbyDiff > 10; ++i, Sleep(100)) lobbyDiff = Difference(Grab("lobby"), lobbyHeadless);
    EXPECT_LE(lobbyDiff, 10) << "the window's lobby looks like the headless one";
    X("key Escape");
    double quitDiff = INFINITY;
    for (int i = 0; i < 30 && quitDiff > 10; ++i, Sleep(100)) quitDiff = Difference(Grab("quit"), quitHeadless);
    EXPECT_LE(quitDiff, 10) << "Escape in the window's lobby asks to quit";
    const auto [nx, ny] = WindowPoint(noScreen);
    X("mousemove --window " + window + " " + std::to_string(nx) + " " + std::to_string(ny) + " click 1");
    Sleep(500);
    EXPECT_LE(Difference(Grab("lobby_again"), lobbyHeadless), 10) << "\"No\" keeps the game in the lobby";
    int status = 0;
    // With WNOHANG, waitpid returns 0 at once while the child runs and its pid once it has ended,
    // so this proves that "No" did not quit the game.
    EXPECT_EQ(waitpid(game, &status, WNOHANG), 0) << "the game is still running";
    const auto [sx, sy] = WindowPoint(startScreen);
    X("mousemove --window " + window + " " + std::to_string(sx) + " " + std::to_string(sy) + " click 1");
    Sleep(3000);
    EXPECT_GT(Difference(Grab("run_started"), lobbyHeadless), 6) << "Start leaves the lobby for a battle";
    std::printf("window against headless: lobby %.2f, quit question %.2f\n", lobbyDiff, quitDiff);
    // Undoes the setenv above, so that later tests in this process do not inherit the virtual
    // display.
    unsetenv("DISPLAY");
}

}  // namespace
