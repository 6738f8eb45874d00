/*
 * Keeps the figure rigs by name and checks each before it is stored. FigureRenderer relies on
 * these checks: it calls the rig's functions, indexes its paints by slot and divides by the height
 * without testing them again.
 */
#include "engine/render/FigureRigLibrary.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NamedRegistry.h"

namespace engine {

namespace {

NamedRegistry<FigureRig>& Rigs() {
    // Built on first use, so registering works even during the start-up of other static objects.
    static NamedRegistry<FigureRig> rigs("figure rig");
    return rigs;
}

// What is wrong with `rig`, or "".
std::string Fault(const FigureRig& rig) {
    if (rig.place == nullptr || rig.bounds == nullptr) {
        return "it needs a place and a bounds function";
    }
    if (rig.parts.empty() || rig.parts.size() > static_cast<std::size_t>(FigureRig::kMaxParts)) {
        return "it needs 1 to " + std::to_string(FigureRig::kMaxParts) + " parts";
    }
    const auto bad_slot =
        std::find_if(rig.parts.begin(), rig.parts.end(),
                     [](const FigureRigPart& p) { return p.slot < 0 || p.slot > 2; });
    if (bad_slot != rig.parts.end()) {
        return "part '" + bad_slot->name + "' has slot " + std::to_string(bad_slot->slot) +
               " (0, 1 or 2)";
    }
    // Written as a negation so that NaN is refused too.
    if (!(rig.height > 0.0F)) {
        return "its height must be above 0";
    }
    return {};
}

}  // namespace

bool FigureRigLibrary::Register(std::string name, FigureRig rig) {
    if (const std::string fault = Fault(rig); !fault.empty()) {
        Log::Error("The figure rig '" + name + "' is left out: " + fault);
        return false;
    }
    // The rig itself is sound by now; the registry's answer settles the name.
    return Rigs().Add(std::move(name), std::move(rig));
}

const FigureRig* FigureRigLibrary::Find(std::string_view name) {
    return Rigs().Find(name);
}

}  // namespace engine
