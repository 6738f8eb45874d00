#pragma once
// TEMPORARY STUB (replaced by the routine module)
#include <cstdint>
namespace engine {
struct RoutineHandle { std::uint64_t id = 0; };
class Routine { public: Routine() = default; };
}
