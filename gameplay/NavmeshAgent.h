#pragma once
// Anything that owns a navigation agent and can be driven by a movement controller: the groups
// and the neutral cheerleaders.

namespace engine {
class NavAgent;
}  // namespace engine

class INavmeshAgent {
public:
    INavmeshAgent() = default;
    INavmeshAgent(const INavmeshAgent&) = delete;
    INavmeshAgent& operator=(const INavmeshAgent&) = delete;
    virtual ~INavmeshAgent() = default;

    /// The navigation agent on the implementer's scene object, or nullptr without one.
    virtual engine::NavAgent* GetAgent() = 0;
    /// The agent's speed, metres per second.
    virtual float GetSpeedMeterSec() const = 0;
};
