#include "anim/actions/FEntityActionCallMethod.h"

#include "core/FLog.h"

namespace anim {

void FEntityActionCallMethod::Call() const {
    // A copy, as every stored callback is called: the call may change this action.
    const Method method = mMethod;
    if (method) method();
}

void FEntityActionCallMethod::OnStop() {
    if (!mCallMethodIfCanceled || State() != FEntityActionState::NotStarted) return;
    core::FLog::KilnWarning("cancel call");
    Call();
}

}  // namespace anim
