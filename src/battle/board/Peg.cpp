/*
 * Keeps a peg's sprite, colliders and hit state in step. SetInfo fixes kind and shape, SetOff
 * takes a hit or restores the peg, and both lead to RedrawInfo, which derives colour and collider
 * from the state. A peg owns a circle and a box collider, of which ActiveCollider enables at most
 * one. Hits add to pegCollCount, which later decides a bomb's colour and whether HidePeg acts.
 * Hide effects run as tweens that capture this, so they are stopped before a new state is set.
 */
#include "battle/board/Peg.h"

#include "battle/BattleTypes.h"
#include "battle/board/BattlePhysics.h"
#include "battle/board/PegManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "profile/GameManager.h"

namespace {

constexpr int kAbilityBombAtOnce = 10026;
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

const char* SpriteName(E_PEG type, bool rect) {
    switch (type) {
        case E_PEG::NORMAL:
            return rect ? "Pin_Square" : "Pin_Normal";
        case E_PEG::REFRESH:
            return rect ? "Pin_Refresh_Square" : "Pin_Refresh";
        case E_PEG::CRITICAL:
            return rect ? "Pin_Cri_Square" : "Pin_Cri";
        case E_PEG::BOMB:
            return "Bomb";
    }
    // Reached for a value outside the four kinds. A bomb has one sprite for both shapes.
    return "Pin_Normal";
}

}  // namespace

void RegisterPeg() {
    engine::TypeRegistry::Register<Peg>("Peg");
}

void Peg::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spRen", spRen);
    engine::Field(ar, "coll", coll);
    engine::Field(ar, "boxColl", boxColl);
    engine::Field(ar, "pegType", pegType);
    engine::Field(ar, "isRect", isRect);
}

void Peg::OnDestroy() {
    // The tween callbacks use this peg and must not outlive it.
    KillTweens();
}

void Peg::FetchColliders() {
    auto* go = gameObject();
    // A collider already referenced or found on the object keeps its size; the default size goes
    // to a newly added one. The material is set on both in each case.
    if (!coll) coll = go->GetComponent<engine::CircleCollider2D>();
    if (!coll) {
        coll = go->AddComponent<engine::CircleCollider2D>();
        coll->SetRadius(BattlePhysics::kPegRadius);
    }
    if (!boxColl) boxColl = go->GetComponent<engine::BoxCollider2D>();
    if (!boxColl) {
        boxColl = go->AddComponent<engine::BoxCollider2D>();
        boxColl->SetSize(BattlePhysics::kPegBoxSize);
    }
    coll->SetSharedMaterial(BattlePhysics::PegMaterial());
    boxColl->SetSharedMaterial(BattlePhysics::PegMaterial());
}

void Peg::SetInfo(E_PEG type, bool rect) {
    pegType = type;
    isRect = rect;
    FetchColliders();
    coll->SetEnabled(false);
    boxColl->SetEnabled(false);
    if (!spRen) spRen = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (spRen) {
        spRen->SetSprite(engine::SpriteLibrary::Get(SpriteName(type, rect)));
        spRen->SetSortingLayerName("PegField");
        spRen->SetSortingOrder(20);
    }
    RedrawInfo();
}

void Peg::RedrawInfo() {
    // A peg that is off keeps its colour and just loses its collider.
    if (isPegOff) {
        ActiveCollider(false);
        return;
    }
    if (pegManager && spRen) {
        engine::Color c = engine::Color::White();
        if (pegType == E_PEG::BOMB) {
            if (pegCollCount > 0) c = engine::Color::Red();
        } else if (pegType == E_PEG::NORMAL) {
            if (pegManager->IsPegCri()) c = engine::Color::Red();
        }
        // Alpha is carried over so that a recolour does not undo a fade.
        spRen->SetColor(c.WithAlpha(spRen->color.a));
    }
    ActiveCollider(true);
}

void Peg::ActiveCollider(bool enabled) {
    if (!coll || !boxColl) FetchColliders();
    if (isRect) {
        boxColl->SetEnabled(enabled);
        coll->SetEnabled(false);
    } else {
        coll->SetEnabled(enabled);
        boxColl->SetEnabled(false);
    }
}

void Peg::SetAlpha(float alpha) {
    if (spRen) spRen->SetColor(spRen->color.WithAlpha(alpha));
}

void Peg::KillTweens() {
    // The square peg's hide delay is tied to the game object and HidePeg's fade to the sprite, so
    // both targets have to be cleared.
    engine::TweenManager::KillTarget(gameObject());
    if (spRen) engine::TweenManager::KillTarget(spRen.Get());
}

void Peg::SetOff(bool off, bool ani) {
    PegManager* pm = pegManager.Get();
    const bool battle = pm != nullptr;

    // Without the ability a bomb needs two hits: the first takes pegCollCount from 0 to 1 and
    // turns it red in battle, the second takes it to 2, reports it to the manager and switches it
    // off. With the ability the first hit does that. Bombs return before the durability and shrink
    // steps.
    if (off && pegType == E_PEG::BOMB) {
        if (GameManager::IsAbilityActive(kAbilityBombAtOnce)) {
            gameObject()->SetActive(false);
            ++pegCollCount;
            if (pm) pm->AddBombCount();
            isPegOff = true;
        } else if (pegCollCount == 0) {
            pegCollCount = 1;
            if (battle && spRen) spRen->SetColor(engine::Color::Red().WithAlpha(spRen->color.a));
        } else {
            if (battle) gameObject()->SetActive(false);
            ++pegCollCount;
            if (pm) pm->AddBombCount();
            isPegOff = true;
        }
        return;
    }

    // Durability starts at 1 after a restore. With a limit of 3, two hits raise it to 2 and 3 and
    // leave the peg in place, and the third takes it off. Each of them still counts in
    // pegCollCount.
    if (off && !isPegOff && pm && pm->GetPegDurable() > 0 && pegDurable < pm->GetPegDurable()) {
        ++pegCollCount;
        ++pegDurable;
        return;
    }

    isPegOff = off;
    auto& tr = gameObject()->transform();
    // A square peg turns grey but keeps its collider until the delay ends. RedrawInfo is not
    // called here because isPegOff is already set and it would drop the collider at once.
    if (off && isRect) {
        isRectHideAni = true;
        KillTweens();
        if (spRen) spRen->SetColor(kGrey.WithAlpha(spRen->color.a));
        // The tween has no setter and serves as a timer.
        engine::Tween::Value(0, 1, kRectHideDelay, nullptr).SetTarget(gameObject()).OnComplete([this] {
            gameObject()->transform().SetLocalScale({kOffScale, kOffScale, 1});
            if (spRen) spRen->SetColor(engine::Color::White().WithAlpha(kOffAlpha));
            isRectHideAni = false;
            ActiveCollider(false);
        });
        ++pegCollCount;
        return;
    }
    if (off) {
        KillTweens();
        auto fade = [this] {
            if (spRen) spRen->SetColor(engine::Color::White().WithAlpha(kOffAlpha));
        };
        if (ani) {
            tr.SetLocalScale({0.7f, 0.7f, 1});
            engine::TransformTween::Scale(tr, {kOffScale, kOffScale, 1}, 0.3f).OnComplete(fade);
        } else {
            tr.SetLocalScale({kOffScale, kOffScale, 1});
            fade();
        }
        ++pegCollCount;
        // With isPegOff set this disables the collider right away, even while the shrink still
        // plays.
        RedrawInfo();
        return;
    }
    isRectHideAni = false;
    // A pending hide would otherwise finish later and shrink the restored peg again. pegCollCount
    // and the object's active flag are left alone, so a bomb hit once is still red after the
    // redraw.
    KillTweens();
    tr.SetLocalScale({kRestScale, kRestScale, 1});
    SetAlpha(1);
    pegDurable = 1;
    RedrawInfo();
}

void Peg::HidePeg() {
    // Pegs that took no hit stay on the board.
    if (!gameObject()->activeSelf() || pegCollCount < 1) return;
    // The collider goes before the fade, so nothing strikes a peg that is vanishing.
    ActiveCollider(false);
    KillTweens();
    if (!spRen) {
        gameObject()->SetActive(false);
        return;
    }
    engine::SpriteRenderer* sr = spRen.Get();
    engine::Tween::ToFloat(
        sr, [sr] { return sr->color.a; }, [sr](float a) { sr->SetColor(sr->color.WithAlpha(a)); }, 0, 0.3f)
        .OnComplete([this] { gameObject()->SetActive(false); });
}

void Peg::SetPegManager(PegManager* manager) {
    pegManager = manager;
}
