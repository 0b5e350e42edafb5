#include "engine/physics/StaticMirrors.h"

#include <vector>

namespace engine {
namespace {

// Gathered beyond what was asked for, so that a body crossing the board gathers again only every few steps.
constexpr float kCoverSlack = 1.0f;
// Copies are kept for the next preview along the same path, up to this many (Box2D's step walks them all).
constexpr size_t kKeptCopies = 32;

bool Touching(const b2Body* body) {
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) return true;
    return false;
}

bool Reaches(const b2Body* body, const b2AABB& box) {
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(f->GetAABB(i), box)) return true;
    return false;
}

}  // namespace

void StaticMirrors::Cover(b2World& main, b2World& alone, const b2AABB& need) {
    if (valid_ && covered_.Contains(need)) return;
    covered_.lowerBound = need.lowerBound - b2Vec2{kCoverSlack, kCoverSlack};
    covered_.upperBound = need.upperBound + b2Vec2{kCoverSlack, kCoverSlack};
    valid_ = true;
    // A copy the body rests on stays, or its contact would begin again.
    if (copies_.size() > kKeptCopies)
        std::erase_if(copies_, [&](const auto& entry) {
            if (Reaches(entry.second, covered_) || Touching(entry.second)) return false;
            alone.DestroyBody(entry.second);
            return true;
        });
    struct Query final : b2QueryCallback {
        std::vector<b2Body*> found;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b->GetType() == b2_staticBody && (found.empty() || found.back() != b)) found.push_back(b);
            return true;
        }
    } query;
    main.QueryAABB(&query, covered_);
    for (b2Body* b : query.found)
        if (!copies_.contains(b)) Copy(alone, b);
}

void StaticMirrors::Copy(b2World& alone, b2Body* mainBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = mainBody->GetPosition();
    def.angle = mainBody->GetAngle();
    b2Body* copy = alone.CreateBody(&def);
    // Box2D lists fixtures newest first: built oldest first, the copy lists them in the same order.
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = mainBody->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
        b2Fixture* f = *it;
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.userData = f->GetUserData();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.restitutionThreshold = f->GetRestitutionThreshold();
        fd.density = f->GetDensity();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        copy->CreateFixture(&fd);
    }
    copies_.emplace(mainBody, copy);
}

void StaticMirrors::Forget(b2World& alone, const b2Body* mainBody) {
    valid_ = false;
    auto it = copies_.find(mainBody);
    if (it == copies_.end()) return;
    alone.DestroyBody(it->second);
    copies_.erase(it);
}

void StaticMirrors::Clear(b2World* alone) {
    if (alone)
        for (auto& [mainBody, copy] : copies_) alone->DestroyBody(copy);
    copies_.clear();
    valid_ = false;
}

}  // namespace engine
