/*
 * Both overloads have empty bodies, so a call has no effect whatever is passed.
 */
#include "framework/UserMessageNotifier.h"

void CUserMessageNotifier::Notify(std::string_view /*message*/, EMessageNature /*nature*/) {}

void CUserMessageNotifier::Notify(std::string_view /*message*/, EMessageNature /*nature*/,
                                  engine::SceneObject* /*entity*/) {}
