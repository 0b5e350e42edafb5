/*
 * Copies the state of a contact as it begins into a list, which Take hands over whole, leaving an
 * empty one for the next step.
 */
#include "engine/physics/ContactRecorder.h"

#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

Vec2 V(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    // A two-point contact, such as a box landing flat, is reported at its midpoint: (0, 0) and (2,
    // 0) give (1, 0).
    b2Vec2 point = n == 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    contacts_.push_back({reinterpret_cast<Collider2D*>(fa->GetUserData().pointer),
                         reinterpret_cast<Collider2D*>(fb->GetUserData().pointer), V(point), V(wm.normal),
                         V(fa->GetBody()->GetLinearVelocity()), V(fb->GetBody()->GetLinearVelocity())});
}

std::vector<RecordedContact> ContactRecorder::Take() {
    std::vector<RecordedContact> out;
    out.swap(contacts_);
    return out;
}

}  // namespace engine
