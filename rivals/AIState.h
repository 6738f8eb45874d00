#pragma once
// The two state enumerations of an AI group.

#include "engine/core/EnumInfo.h"

/// The decision state of an AI group: choosing (`BehaviourSelection`, and
/// `BehaviourSelectionOnClosestGroupBeClose` when a rival is near), walking about, chasing a
/// neutral or a group, escaping; `Death` is entered only from outside and stops the agent.
ENGINE_ENUM(EAIState, int, Idle = 0, BehaviourSelection = 1, WalkingRandomly = 2,
            BehaviourSelectionOnClosestGroupBeClose = 3, Moving2AbsorbNeutralCheerleader = 4,
            Moving2AbsorbOtherGroup = 5, Escaping = 6, Death = 7);

/// The sub-state of an AI group's random walk: pushes in one direction (`Moving`) between short
/// decision waits that keep or change the direction, until the walk has lasted long enough.
ENGINE_ENUM(EAIAgentRandomlyWalkingSubState, int, Init = 0, Moving = 1, ChangeDirection = 2,
            WaitForDecision = 3, ExitingRandomlyWalkingState = 4);
