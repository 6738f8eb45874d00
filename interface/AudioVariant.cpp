/*
 * Chooses a clip and plays it: both play methods go through `TakeNextFor`, which puts the entry on
 * the source and stamps the time that the timeout rule in `TakeNext` reads.
 */
#include "interface/AudioVariant.h"

#include "engine/audio/AudioSource.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"

const CAudioVariantSource* CAudioVariant::TakeNext() {
    const CTime& time = CTime::GetInstance();
    if (StartAtStartupWhenTimeoutExceeded && time.ElpTime(LastTimeSec, TimeoutSecond)) {
        Ind = 0;
    }
    if (Clips.empty()) {
        return nullptr;
    }
    // C++ `%` keeps the sign of the dividend, hence the added `count`: with 3 clips, -1 becomes
    // (-1 + 3) % 3 = 2, and 7 becomes 1.
    const auto count = static_cast<std::int32_t>(Clips.size());
    // Kept inside the list whatever a scene file or a shrinking list left in it.
    Ind = ((Ind % count) + count) % count;
    const CAudioVariantSource* entry = &Clips[static_cast<std::size_t>(Ind)];
    Ind = (Ind + 1) % count;
    return entry;
}

const CAudioVariantSource* CAudioVariant::TakeNextFor(engine::AudioSource* src) {
    const std::int32_t ind_before = Ind;
    const CAudioVariantSource* entry = TakeNext();
    if (entry == nullptr) {
        return nullptr;
    }
    if (src == nullptr) {
        // `TakeNext` has already advanced the cycle; putting the index back keeps the refused clip
        // next in line.
        Ind = ind_before;
        throw CSetupError("CAudioVariant: no audio source to play '" + entry->Clip + "' on");
    }
    src->Clip = entry->Clip;
    src->Volume = entry->Volume;
    LastTimeSec = CTime::GetInstance().GetTime();
    return entry;
}

void CAudioVariant::PlayNext(engine::AudioSource* src) {
    if (const CAudioVariantSource* entry = TakeNextFor(src)) {
        src->Pitch = entry->PitchEnabled ? entry->Pitch : 1.0F;
        src->PlayOneShot(src->Clip);
    }
}

void CAudioVariant::PlayLoopable(engine::AudioSource* src) {
    if (TakeNextFor(src) != nullptr) {
        src->Loop = true;
        src->Play();
    }
}
