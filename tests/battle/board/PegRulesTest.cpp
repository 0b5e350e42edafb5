#include <algorithm>

#include "battle/BattleFixture.h"
#include "battle/board/E_BALL.h"

namespace {

// What one contact of a normal ball does with each kind of peg.
TEST_F(BattleTest, EachPegKindsContactRule) {
    SetRun({{E_BALL::NORMAL, 1}});
    const auto* row = TableManager::Data_Ball.GetInfo(E_BALL::NORMAL);
    ASSERT_NE(row, nullptr);

    struct Case {
        E_PEG kind;
        int hits;       // hits the shot counts
        bool critical;  // the shot turned critical
        int refresh;    // refresh activity of the shot
        bool off;       // the peg is knocked off
    } cases[] = {
        {E_PEG::NORMAL, 1, false, 0, true},
        {E_PEG::CRITICAL, 0, true, 0, true},
        {E_PEG::REFRESH, 0, false, 2, true},
        {E_PEG::BOMB, 0, false, 0, false},  // armed, still on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        InFlight(2, E_BALL::NORMAL, 1);
        Peg* peg = FindPeg(c.kind);
        ASSERT_NE(peg, nullptr);
        Touch(pegs->ball.Get(), peg->gameObject());
        EXPECT_EQ(pegs->GetPegCollCount(), c.hits);
        EXPECT_EQ(pegs->IsPegCri(), c.critical);
        EXPECT_EQ(pegs->RefreshCount(), c.refresh);
        EXPECT_EQ(peg->IsPegOff(), c.off);
        int per = c.critical ? row->GetCri(1) : row->GetAtk(1);
        EXPECT_EQ(pegs->GetPegDmg(false), per * c.hits);
    }
}

TEST_F(BattleTest, RefreshPegTurnsNormalAndTheBoardKeepsTwo) {
    SetRun({{E_BALL::NORMAL, 1}});
    InFlight(2, E_BALL::NORMAL, 1);
    Peg* normal = FindPeg(E_PEG::NORMAL);
    Touch(pegs->ball.Get(), normal->gameObject());
    ASSERT_TRUE(normal->IsPegOff());
    Peg* refresh = FindPeg(E_PEG::REFRESH);
    Touch(pegs->ball.Get(), refresh->gameObject());
    EXPECT_EQ(refresh->GetPegType(), E_PEG::NORMAL);
    EXPECT_TRUE(refresh->IsPegOff());  // until the next refresh
    EXPECT_FALSE(normal->IsPegOff());  // knocked-off normal pegs came back
    const auto& all = pegs->GetMap()->GetListPeg();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](Peg* p) { return p->GetPegType() == E_PEG::REFRESH; }),
              2);
}

TEST_F(BattleTest, BombArmsThenExplodesIntoTheVolley) {
    SetRun({{E_BALL::NORMAL, 1}});
    InFlight(2, E_BALL::NORMAL, 1);
    Peg* bomb = FindPeg(E_PEG::BOMB);
    Touch(pegs->ball.Get(), bomb->gameObject());
    EXPECT_EQ(bomb->GetCollCount(), 1);
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
    EXPECT_EQ(pegs->GetBombCount(), 0);
    Touch(pegs->ball.Get(), bomb->gameObject());
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_EQ(pegs->GetBombCount(), 1);
}

TEST_F(BattleTest, SquarePegKnocksOffOnceDuringItsDelay) {
    SetRun({{E_BALL::NORMAL, 1}});
    InFlight(4, E_BALL::NORMAL, 1);
    Peg* square = FindPeg(E_PEG::NORMAL, true);
    ASSERT_NE(square, nullptr);
    Touch(pegs->ball.Get(), square->gameObject());
    EXPECT_TRUE(square->IsRectHideAni());
    Touch(pegs->ball.Get(), square->gameObject());
    EXPECT_EQ(pegs->GetPegCollCount(), 1);
    EXPECT_EQ(square->GetCollCount(), 1);
    EXPECT_EQ(pegs->ball->GetBoundingCount(), 2);  // both contacts count for the bomb ball
    Frame(70);                                     // the one-second delay runs out
    EXPECT_FALSE(square->IsRectHideAni());
    EXPECT_NEAR(square->transform().localScale().x, Peg::kOffScale, 1e-5);
}

TEST_F(BattleTest, DurablePegGivesAHitForEachContactUntilItGoesOff) {
    SetRun({{E_BALL::NORMAL, 1}});
    InFlight(2, E_BALL::NORMAL, 1);
    pegs->SetPegDurable(3);
    Peg* peg = FindPeg(E_PEG::NORMAL);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(peg->IsPegOff()) << "before contact " << i;
        Touch(pegs->ball.Get(), peg->gameObject());
    }
    EXPECT_TRUE(peg->IsPegOff());
    EXPECT_EQ(pegs->GetPegCollCount(), 3);
}

// A small board built in place: `kinds` in a row 0.6 apart.
class SmallBoardTest : public BattleTest {
  protected:
    Peg_Map* Build(std::vector<E_PEG> kinds, float step = 0.6f) {
        auto* board = engine::GameObject::Create("Board");
        auto* parent = engine::GameObject::Create("Parent_Peg", board);
        auto* map = board->AddComponent<Peg_Map>();
        map->parent_Peg = parent;
        for (size_t i = 0; i < kinds.size(); ++i) {
            auto* o = engine::GameObject::Create("Peg", parent);
            o->SetTag("PEG");
            o->transform().SetPosition({static_cast<float>(i) * step, 0, 0});
            o->AddComponent<Peg>()->SetInfo(kinds[i], false);
        }
        map->InitMap(pegs);  // pegs of the battle, as the shot controller's boards are
        return map;
    }
    static int Count(Peg_Map* map, E_PEG kind) {
        const auto& all = map->GetListPeg();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [kind](Peg* p) { return p->GetPegType() == kind; }));
    }
};

// Picks take at most half the candidates, rounded up: what is left of N normal pegs after the refresh and
// critical picks.
TEST_F(SmallBoardTest, PicksTakeAtMostHalfTheCandidates) {
    struct Case {
        int normals, refresh, critical;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 2, 1}, {4, 2, 1}, {8, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normals);
        Peg_Map* map = Build(std::vector<E_PEG>(c.normals, E_PEG::NORMAL));
        EXPECT_EQ(Count(map, E_PEG::REFRESH), c.refresh);
        EXPECT_EQ(Count(map, E_PEG::CRITICAL), c.critical);
    }
}

TEST_F(SmallBoardTest, HittingARefreshPegWithTwoOthersPicksNone) {
    Peg_Map* map = Build({E_PEG::REFRESH, E_PEG::REFRESH, E_PEG::REFRESH, E_PEG::NORMAL, E_PEG::NORMAL});
    Peg* hit = map->GetListPeg()[0];
    hit->SetOff(true, false);
    map->SetRefreshPeg(hit);
    EXPECT_EQ(hit->GetPegType(), E_PEG::NORMAL);
    EXPECT_TRUE(hit->IsPegOff());
    EXPECT_EQ(Count(map, E_PEG::REFRESH), 2);
}

TEST_F(SmallBoardTest, NeighboursAreCloseOnPegsOtherThanItself) {
    // Pegs at x = 0, 0.5, 1.0, 1.5: from the second, the first and third are in reach, the fourth is 1.0
    // away.
    Peg_Map* map = Build({E_PEG::NORMAL, E_PEG::BOMB, E_PEG::BOMB, E_PEG::BOMB}, 0.5f);
    const auto& all = map->GetListPeg();
    all[2]->SetOff(true, false);
    all[2]->SetOff(true, false);  // an exploded bomb is off
    for (int i = 0; i < 10; ++i) {
        const auto* found = map->FindAroundPeg(all[1], 5);
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(found->size(), 1u);  // one candidate left: half of one, rounded up
        EXPECT_EQ((*found)[0], all[0]);
    }
    EXPECT_EQ(map->FindAroundPeg(all[3], 5), nullptr);  // its only neighbour in reach is off
}

}  // namespace
