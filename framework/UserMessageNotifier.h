#pragma once
// The entry point for messages to the player. Nothing is shown yet.

#include <string_view>

namespace engine {
class SceneObject;
}

/// What kind of news a message is.
enum class EMessageNature { Positive = 0, Negative = 1, Neutral = 2, BreakingNews = 3 };

class CUserMessageNotifier {
public:
    /// Does nothing.
    static void Notify(std::string_view message, EMessageNature nature);
    /// Does nothing. `entity` is the object the message is about, if any.
    static void Notify(std::string_view message, EMessageNature nature,
                       engine::SceneObject* entity);
};
