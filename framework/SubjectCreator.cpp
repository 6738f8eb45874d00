#include "framework/SubjectCreator.h"

#include <memory>

#include "engine/scene/SceneObject.h"
#include "framework/SOA.h"
#include "framework/Subject.h"
#include "framework/Time.h"

void CSubjectCreator::OnCreated() {
    CTime::GetInstance().Zeroize();
    CSOA::Reset();
    for (int key = 1; key <= CreatedSubjectCount; ++key) {
        CSOA::AddSubject(key, std::make_shared<CSubject>());
    }
    Object().KeepAcrossSceneLoads();
}
