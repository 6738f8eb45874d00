/*
 * Fills the freshly reset hub with one separate subject per key, from 1 up to and including 256;
 * key 0 gets none.
 */
#include "framework/SubjectCreator.h"

#include <memory>

#include "engine/scene/SceneObject.h"
#include "library/SOA.h"
#include "library/Subject.h"
#include "library/Time.h"

void CSubjectCreator::OnCreated() {
    CTime::GetInstance().Zeroize();
    CSOA::Reset();
    for (int key = 1; key <= CreatedSubjectCount; ++key) {
        CSOA::AddSubject(key, std::make_shared<CSubject>());
    }
    Object().KeepAcrossSceneLoads();
}
