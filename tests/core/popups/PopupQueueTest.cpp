/*
 * Plays popup scenarios written as short text steps and compares a one-line summary of the final
 * state with an expected string. Each table row starts from a fresh scene, its steps go through
 * Run one by one with a frame after each known step, and Describe then reads the open list, the
 * queue state and the quit flag. Steps find popups by name, so one that hides, locks or closes a
 * popup needs an earlier step that opened or queued it.
 */
#include <sstream>
#include <string>
#include <vector>

#include "core/popups/FakePopups.h"
#include "core/popups/PopupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// One row: steps in order, then the open list (oldest first, "*" active, "-" hidden), the queue's state
// and whether quitting was asked for.
struct Row {
    const char* name;
    std::vector<std::string> steps;
    // Must match the text of Describe exactly, spaces included. An empty list leaves nothing in
    // front of the bar, hence "| idle".
    const char* expected;
};

class PopupRules : public PopupFixture {
  protected:
    // Each popup adds its name, a mark and a trailing space, so two queued popups read "A* B- |
    // busy". The mark comes from the object's own active flag, not from the open list, which keeps
    // hidden popups too.
    std::string Describe() const {
        std::ostringstream out;
        for (PopupBase* p : pm->OpenPopups()) {
            std::string n = p->gameObject()->name();
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test; 6 is the length of "Popup_".
            if (n.rfind("Popup_", 0) == 0) n = n.substr(6);
            out << n << (p->gameObject()->activeSelf() ? "*" : "-") << " ";
        }
        out << "| " << (pm->IsQueueBusy() ? "busy" : "idle");
        if (engine::Runtime::quitRequested()) out << " | quit";
        return out.str();
    }

    void Run(const std::string& step) {
        std::istringstream in(step);
        // A step without an argument, such as "back", leaves arg empty. The branches for such
        // steps don't use the name built from it.
        std::string verb, arg;
        in >> verb >> arg;
        const std::string name = "Popup_" + arg;
        auto show = [](FakePopup& p) { p.Show(); };
        if (verb == "open") {
            pm->ShowDirect<FakePopup>(name, show);
        } else if (verb == "queue") {
            pm->ShowQueued<FakePopup>(name, show);
        } else if (verb == "hide") {
            // Switches the object off without closing the popup, so it stays in the open list with
            // a "-". The lookup result is used unchecked here and in the lock and close steps.
            pm->FindPopup(name)->gameObject()->SetActive(false);
        } else if (verb == "lock") {
            pm->FindPopup(name)->SetDontBackButton(true);
        } else if (verb == "close") {
            pm->FindPopup(name)->hidePopup();
        } else if (verb == "back") {
            PressBack();
        } else if (verb == "block") {
            pm->ShowTouchBlock(true);
        } else if (verb == "loading") {
            pm->ShowPopup_Loading(true);
        } else if (verb == "backoff") {
            pm->SetBackButton(false);
        } else if (verb == "battle") {
            engine::GameObject* lobby = engine::GameObject::Find("Lobby");
            // After this step a back press with no popup open gives "Pause*" instead of "Notice*".
            // The lobby is looked up while still active and switched off last.
            pm->SetBattleHooks(lobby, [this] { pm->ShowPopup_Pause<FakePause>(); });
            lobby->SetActive(false);
        } else if (verb == "hideall") {
            pm->HideAllPopup();
        } else {
            // FAIL returns from Run alone: the frame below is skipped, but the row's remaining
            // steps still run.
            FAIL() << "unknown step " << step;
        }
        Step();
    }
};

TEST_F(PopupRules, QueueAndBackKey) {
    // Take the row that closes B before A: B leaves the list while still hidden, so when A closes
    // the turn passes straight to C, giving "C* | busy". When one name is queued twice, the list
    // holds a single A until the first closes, and only then does the second appear.
    const Row rows[] = {
        // The back key.
        {"back closes the newest active popup", {"open A", "open B", "hide B", "back"}, "B- | idle"},
        {"with only hidden popups, back closes the last listed",
         {"open A", "open B", "hide A", "hide B", "back"},
         "A- | idle"},
        {"... unless that one is locked",
         {"open A", "open B", "hide A", "hide B", "lock B", "back"},
         "A- B- | idle"},
        {"a locked popup in front keeps every popup", {"open A", "open B", "lock B", "back"}, "A* B* | idle"},
        {"back switched off", {"open A", "backoff", "back"}, "A* | idle"},
        {"back waits while the touch block is up", {"open A", "block", "back"}, "A* | idle"},
        {"back waits while loading", {"open A", "loading", "back"}, "A* | idle"},
        {"no popup in the lobby: the exit notice", {"back"}, "Notice* | idle"},
        {"a second back closes the notice without quitting", {"back", "back"}, "| idle"},
        {"no popup in battle: pause", {"battle", "back"}, "Pause* | idle"},
        {"back in battle closes the pause popup", {"battle", "back", "back"}, "| idle"},
        {"no pause popup over the touch block", {"battle", "block", "back"}, "| idle"},
        // The queue.
        {"three queued: the first shows, the others wait hidden",
         {"queue A", "queue B", "queue C"},
         "A* B- C- | busy"},
        {"the second shows when the first closes",
         {"queue A", "queue B", "queue C", "close A"},
         "B* C- | busy"},
        {"the queue is idle after the last closes",
         {"queue A", "queue B", "queue C", "close A", "close B", "close C"},
         "| idle"},
        {"a queued popup shows at once over a direct one", {"open D", "queue A"}, "D* A* | busy"},
        {"a direct popup neither waits for nor releases the queue",
         {"queue A", "queue B", "open D", "close D"},
         "A* B- | busy"},
        {"a missing template queues nothing", {"queue Missing", "queue A"}, "A* | busy"},
        {"... and leaves the queue idle", {"queue Missing"}, "| idle"},
        {"the same name queued twice gets its own popup at its turn", {"queue A", "queue A"}, "A* | busy"},
        {"... which shows when the first closes", {"queue A", "queue A", "close A"}, "A* | busy"},
        {"... and the queue ends idle", {"queue A", "queue A", "close A", "close A"}, "| idle"},
        {"a popup closed before its turn is skipped",
         {"queue A", "queue B", "queue C", "close B", "close A"},
         "C* | busy"},
        {"the back key closes the queued popup on show", {"queue A", "queue B", "back"}, "B* | busy"},
        {"close all empties the list and the queue", {"queue A", "queue B", "open D", "hideall"}, "| idle"},
        {"the queue works after close all",
         {"queue A", "queue B", "hideall", "queue C", "queue A"},
         "C* A- | busy"},
    };
    for (const Row& row : rows) {
        // Popups and queue entries left by one row would otherwise show up in the next row's
        // summary.
        Restart();
        for (const std::string& step : row.steps) Run(step);
        // A mismatch is reported with the row's name and the loop goes on, so one run shows each
        // failing row.
        EXPECT_EQ(Describe(), row.expected) << row.name;
    }
}

}  // namespace
