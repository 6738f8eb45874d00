/*
 * Decides where each member of the pyramid stands and which pose it holds. `Floors` lists the
 * members floor by floor in joining order, and `CurrentFloorIndex` names the floor the next one is
 * tried on. A newcomer may first move that index on, then gets a place worked out from the members
 * already there, and only then enters the list. A loss points the index back at the floor with the
 * gap. Both paths end in `CheckAnimationCheerleaders`, because one change can alter what the
 * members below carry.
 */
#include "gameplay/PraymidBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Quoted.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/CheerleaderBase.h"
#include "library/Time.h"

namespace {

// The base collider's margin beyond the two outermost ground places, metres.
constexpr float kBaseColliderMarginMeter = 0.6F;
// A ground member starts running this long after it joined (its jump lasts a little longer).
constexpr float kGroundRunDelaySec = 0.6F;

bool IsOdd(int i) {
    return i % 2 != 0;
}

}  // namespace

void CPraymidBuilder::OnCreated() {
    CCheerleaderBase* main = Object().GetComponentInChildren<CCheerleaderBase>(true);
    // Comes before the check for a main cheerleader, so a ground floor exists even without one.
    // Its height is index 0 times the spacing, hence 0 whatever the spacing is; higher floors are
    // added after the real spacings are read below.
    OnAddNewFloor();
    if (main == nullptr) {
        engine::Log::Error("CPraymidBuilder on " + engine::Quoted(Object().Path()) + " (scene " +
                           engine::Quoted(Object().GetScene().Name()) +
                           "): no CCheerleaderBase among its objects, the pyramid has no main "
                           "cheerleader");
        return;
    }
    Floors.front().AddNewCheearleder2Floor(*main);
    HorizontalSpacingMeter = main->GetWideMeterOfCharacter();
    VerticalSpacingMeter = main->GetHeightMeterOfCharacter();
}

void CPraymidBuilder::OnAddNewFloor() {
    ++CurrentFloorIndex;
    // Appends only when the index has run past the last floor; otherwise the existing floor is
    // used again. That lets a second round widen floors built in an earlier one.
    if (CurrentFloorIndex == static_cast<int>(Floors.size())) {
        Floors.emplace_back(CurrentFloorIndex,
                            VerticalSpacingMeter * static_cast<float>(CurrentFloorIndex));
    }
}

void CPraymidBuilder::AddNewCheerLeader(CCheerleaderBase& cheerleader) {
    if (Floors.empty()) {
        // Every floor was lost, the main cheerleader's too: start a new ground floor rather
        // than read a floor that is not there.
        CurrentFloorIndex = -1;
        OnAddNewFloor();
    }
    const int k = CurrentFloorIndex;
    const int c = Floors[static_cast<std::size_t>(k)].GetCheerLeaderCountOnFloor();
    if (k > 0) {
        const int below = Floors[static_cast<std::size_t>(k - 1)].GetCheerLeaderCountOnFloor();
        // A floor is full when it has one member fewer than the floor below. A lone member above
        // two is the finished top, so the round starts again on the ground; otherwise the next
        // floor up is used. Six members thus stand 3, 2, 1 and the seventh joins the ground;
        // fifteen stand 5, 4, 3, 2, 1.
        if (c + 1 >= below) {
            if (c == 1) {
                CurrentFloorIndex = 0;
            } else {
                OnAddNewFloor();
            }
        }
    } else if (IsOdd(c) && c != 1) {
        // The ground grows to an odd count before anyone climbs: 3 in the first round, 5 in the
        // second. A count of 1 is excepted, or the second member would stand on the main
        // cheerleader's floor above.
        OnAddNewFloor();
    }

    // The place depends on how many already stand on the floor, so it must be worked out before
    // the newcomer is added to the list.
    AdjustPosition(cheerleader);
    Floors[static_cast<std::size_t>(CurrentFloorIndex)].AddNewCheearleder2Floor(cheerleader);
    SetAnimationAddedCheerLeader(cheerleader);
    CheckAnimationCheerleaders();
}

void CPraymidBuilder::AdjustPosition(CCheerleaderBase& cheerleader) {
    const int k = CurrentFloorIndex;
    const SFloor& floor = Floors[static_cast<std::size_t>(k)];
    const int n = floor.GetCheerLeaderCountOnFloor();
    const float h = HorizontalSpacingMeter;

    cheerleader.Object().SetParent(&Object(), true);

    // Odd floors start half a spacing to the left, which puts their members over the gaps of the
    // floor below.
    const engine::Vec3 first_place(IsOdd(k) ? -h * 0.5F : 0.0F, floor.GetFloorHeightMeter(), 0.0F);
    engine::Vec3 place = first_place;
    if (n > 0) {
        const CCheerleaderBase* first = floor.GetCheerleadersOnFloor().front().Get();
        const engine::Vec3 anchor =
            first != nullptr ? first->GetTargetLocalPosOnPraymid() : first_place;
        // Later members alternate sides and move outwards after each pair. With a spacing of 0.55
        // the ground fills at x = 0, -0.55, 0.55, -1.1, 1.1. Odd floors begin on the other side:
        // -0.275, 0.275, -0.825, 0.825.
        const int m = n - 1;
        float side = (m % 2 == 0) ? -1.0F : 1.0F;
        if (IsOdd(k)) {
            side = -side;
        }
        const float distance = h * static_cast<float>(1 + m / 2);
        place = anchor + engine::Vec3(side * distance, 0.0F, 0.0F);
    }
    cheerleader.MoveOnAbsorbing(place, Move2PyramidDurationSec);
}

void CPraymidBuilder::SetAnimationAddedCheerLeader(CCheerleaderBase& cheerleader) {
    if (CurrentFloorIndex == 0) {
        StartRoutine(CommandExectionRunAnimCr(&cheerleader));
    }
}

void CPraymidBuilder::CheckAnimationCheerleaders() {
    const int floor_count = static_cast<int>(Floors.size());
    for (int i = 1; i < floor_count; ++i) {
        const std::vector<engine::Ref<CCheerleaderBase>>& members =
            Floors[static_cast<std::size_t>(i)].GetCheerleadersOnFloor();
        if (i == floor_count - 1) {
            for (const engine::Ref<CCheerleaderBase>& member : members) {
                if (CCheerleaderBase* c = member.Get()) {
                    c->PlayPyramidIdle(EPyramidIdleHandUp::TwoHanded);
                }
            }
            continue;
        }
        // Places fill in joining order, so the count above tells who carries whom. The third
        // member (j = 2) carries nobody while up is 1, one at 2 and two at 4; the first already
        // carries two when up is 2.
        const int up = Floors[static_cast<std::size_t>(i + 1)].GetCheerLeaderCountOnFloor();
        const bool odd = IsOdd(i);
        // The outer arm of a member carrying someone on one shoulder only: the first member's
        // side and every member's alternate with the floor's parity.
        const EPyramidIdleHandUp first_side =
            odd ? EPyramidIdleHandUp::LeftHanded : EPyramidIdleHandUp::RightHanded;
        const EPyramidIdleHandUp other_side =
            odd ? EPyramidIdleHandUp::RightHanded : EPyramidIdleHandUp::LeftHanded;
        for (int j = 0; j < static_cast<int>(members.size()); ++j) {
            CCheerleaderBase* c = members[static_cast<std::size_t>(j)].Get();
            if (c == nullptr) {
                continue;
            }
            if (j == 0) {
                c->PlayPyramidIdle(up > 1 ? EPyramidIdleHandUp::NoHand : first_side);
            } else if (up > j + 1) {
                c->PlayPyramidIdle(EPyramidIdleHandUp::NoHand);
            } else if (up == j + 1) {
                // Keeps the pose an earlier check gave it.
            } else if (up == j) {
                c->PlayPyramidIdle(j % 2 == 0 ? first_side : other_side);
            } else {
                c->PlayPyramidIdle(EPyramidIdleHandUp::TwoHanded);
            }
        }
    }
}

void CPraymidBuilder::LoseCheerleader(CCheerleaderBase& cheerleader) {
    if (Floors.empty()) {
        return;
    }
    for (std::size_t i = 0; i < Floors.size(); ++i) {
        std::vector<engine::Ref<CCheerleaderBase>>& members = Floors[i].GetCheerleadersOnFloor();
        const auto it = std::find_if(members.begin(), members.end(),
                                     [&](const engine::Ref<CCheerleaderBase>& m) {
                                         return m.GetHandle() == cheerleader.GetHandle();
                                     });
        if (it == members.end()) {
            continue;
        }
        members.erase(it);
        const int position = static_cast<int>(i);
        if (!members.empty()) {
            // The next newcomer is tried on the floor that just lost someone, so the gap is
            // refilled before building continues.
            CurrentFloorIndex = position;
        } else {
            // An emptied floor is erased and the index steps down to the floor below, but not
            // under 0. Losing the top of 3, 2, 1 leaves index 1; the next newcomer finds that
            // floor full and a new top is appended.
            CurrentFloorIndex = std::max(position - 1, 0);
            Floors.erase(Floors.begin() + static_cast<std::ptrdiff_t>(i));
        }
        break;
    }
    CheckAnimationCheerleaders();
}

std::array<float, 2> CPraymidBuilder::GetColliderCenterAndSizeOfPyramidBasement() const {
    if (Floors.empty() || Floors.front().GetCheerLeaderCountOnFloor() < 2) {
        return {0.0F, 1.0F};
    }
    const std::vector<engine::Ref<CCheerleaderBase>>& ground =
        Floors.front().GetCheerleadersOnFloor();
    auto place_x = [](const engine::Ref<CCheerleaderBase>& member) {
        const CCheerleaderBase* c = member.Get();
        return c != nullptr ? c->GetTargetLocalPosOnPraymid().x : 0.0F;
    };
    // Places alternate outwards, so the last two to join are the outermost. Members at 0 and -0.55
    // give a half width of 0.275, centre -0.275 and width 1.15; adding one at 0.55 gives centre 0
    // and width 1.7.
    const float a = place_x(ground[ground.size() - 1]);
    const float b = place_x(ground[ground.size() - 2]);
    const float half = (std::abs(a) + std::abs(b)) * 0.5F;
    const float centre = a > 0.0F ? a - half : a + half;
    return {centre, 2.0F * half + kBaseColliderMarginMeter};
}

engine::Routine CPraymidBuilder::CommandExectionRunAnimCr(
    engine::Ref<CCheerleaderBase> cheerleader) {
    float elapsed = 0.0F;
    while (elapsed < kGroundRunDelaySec) {
        co_await engine::NextFrame();
        elapsed += CTime::GetInstance().GetDeltaTime();
    }
    // The member may be lost during the delay, so its reference is resolved only now.
    if (CCheerleaderBase* c = cheerleader.Get()) {
        c->Run(true);
    }
}
