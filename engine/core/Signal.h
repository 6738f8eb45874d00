#pragma once
/// Signals: one way for code to call its listeners back.
///
///     engine::Signal<int> ScoreChanged;                                 // a member of the emitter
///     ScoreChanged.Connect(*this, [this](int score) { Show(score); });  // ends with *this
///     engine::Connection c = ScoreChanged.Connect([](int) {});          // ends with c
///     ScoreChanged.Emit(score);
///
/// A listener is connected either with an owner component or through a `Connection`:
/// - `Connect(owner, listener)`: the connection belongs to `owner`. Once the owner is destroyed
///   (its own `Destroy`, its object's, or its scene's unload) the listener is never called again
///   and its entry is dropped, so a listener may capture its owner (`this`). Destruction is
///   deferred to the end of the frame: until then the owner is still valid and still called
///   (the entry keeps the owner's weak handle and ends when it reads as none, as a `Ref` does).
///   `Disconnect(owner)` ends the owner's connections early. A file that connects or
///   disconnects an owner includes engine/scene/Component.h; emitting needs only this header.
/// - `Connect(listener)`: for owners that are not components. The returned `Connection` ends the
///   connection when it is destroyed or disconnected; whatever the listener captures must live
///   at least as long as that `Connection`.
///
/// Rules:
/// - Listeners run in connection order, synchronously, on the calling (main) thread. Entries
///   that ended are dropped after an emit or on the next `Connect`; order is kept.
/// - Connecting and disconnecting inside a listener is safe, for itself and for others: a
///   listener connected during an emit is first called by the next emit; one disconnected
///   during an emit is not called after its disconnection, also not later in that same emit.
///   A listener may emit the same signal again (the inner emit follows the same rules).
/// - A listener may destroy its own owner or others: they stay valid to the end of the frame
///   (see above), so the rest of the emit runs as it would have.
/// - An exception thrown by a listener leaves `Emit` at once and reaches the emitter; later
///   listeners are not called in that emit, and the signal stays usable.
/// - The signal may be destroyed before its connections: a `Connection` then reads as
///   disconnected and disconnecting it does nothing. A signal must not be destroyed while it
///   emits; a signal that is a member of a component is safe, because components are destroyed
///   at the end of the frame (scene loads too), never inside a listener.
/// - Not copyable or movable: connections are made to one signal at one address. Cloning a
///   component does not copy its signals' connections (they are not settings).
/// Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;

namespace detail {

/// The part of a signal's entry that a `Connection` sees: cleared once the entry ended.
struct SignalEntryState {
    bool connected = true;
};

}  // namespace detail

/// A connection made with `Signal::Connect(listener)`: ends it when destroyed. Move-only; a
/// default-constructed or moved-from `Connection` is connected to nothing.
class Connection {
public:
    Connection() = default;
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept = default;
    /// Ends this connection, then takes over `other`'s.
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            entry_ = std::move(other.entry_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Ends the connection: its listener is not called again, also not later in a running emit.
    /// Does nothing when it ended already or its signal is gone.
    void Disconnect() {
        if (const std::shared_ptr<detail::SignalEntryState> e = entry_.lock()) {
            e->connected = false;
        }
        entry_.reset();
    }
    /// True until the connection is disconnected (through this object or its signal) or its
    /// signal is destroyed.
    bool Connected() const {
        const std::shared_ptr<detail::SignalEntryState> e = entry_.lock();
        return e != nullptr && e->connected;
    }

private:
    template <class... Args>
    friend class Signal;
    explicit Connection(std::weak_ptr<detail::SignalEntryState> entry) : entry_(std::move(entry)) {}

    std::weak_ptr<detail::SignalEntryState> entry_;
};

/// A list of listeners called with `Args...` on `Emit`; see the rules at the top of this file.
template <class... Args>
class Signal {
public:
    /// What a listener is.
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Connects `listener` for as long as `owner` lives (see the rules). An empty listener is
    /// not connected.
    void Connect(Component& owner, Listener listener) {
        Add(std::move(listener), OwnerHandle(owner), true);
    }
    /// Connects `listener` until the returned `Connection` ends. An empty listener is not
    /// connected (the `Connection` reads as disconnected).
    [[nodiscard]] Connection Connect(Listener listener) {
        return Connection(Add(std::move(listener), Handle{}, false));
    }

    /// Ends every connection that `owner` made.
    void Disconnect(Component& owner) {
        const Handle handle = OwnerHandle(owner);
        for (const auto& e : entries_) {
            if (e->owned && e->owner == handle) {
                e->connected = false;
            }
        }
        Compact();
    }
    /// Ends every connection.
    void DisconnectAll() {
        for (const auto& e : entries_) {
            e->connected = false;
        }
        Compact();
    }

    /// Calls every live listener with `args`, in connection order.
    void Emit(const Args&... args) {
        // The depth keeps entries in place while listeners run, so that they may change the
        // list; the scope restores it when a listener's exception ends the emit.
        struct EmitScope {
            Signal& signal;
            explicit EmitScope(Signal& s) : signal(s) { ++signal.emitting_; }
            ~EmitScope() {
                --signal.emitting_;
                signal.Compact();
            }
            EmitScope(const EmitScope&) = delete;
            EmitScope& operator=(const EmitScope&) = delete;
        } scope(*this);

        // Listeners connected during this emit wait for the next one.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A reference to the entry, not to the list: a listener that connects may grow
            // (and move) the list, but entries stay where they are.
            Entry& e = *entries_[i];
            if (IsLive(e)) {
                e.listener(args...);
            }
        }
    }

    /// True when at least one listener would be called.
    bool HasListeners() const {
        for (const auto& e : entries_) {
            if (IsLive(*e)) {
                return true;
            }
        }
        return false;
    }
    /// Number of listeners that would be called.
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) {
            n += IsLive(*e) ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry : detail::SignalEntryState {
        Listener listener;
        Handle owner;  // read as a weak handle: none once the owner is destroyed
        bool owned = false;
    };

    static bool IsLive(const Entry& e) {
        return e.connected && (!e.owned || detail::ComponentHandles().Lookup(e.owner) != nullptr);
    }
    // Through the handle table rather than `Ref<Component>`, so that a file that emits or
    // connects without an owner needs no complete `Component`; the lookup of the owner's handle
    // is dependent, so only a file that connects an owner needs it.
    static Handle OwnerHandle(Component& owner) { return detail::HandleOf<Listener>(&owner); }

    std::weak_ptr<detail::SignalEntryState> Add(Listener listener, Handle owner, bool owned) {
        if (!listener) {
            return {};
        }
        // Ended entries go first, so that a signal that is connected to but seldom emitted
        // does not keep every ended listener.
        Compact();
        auto e = std::make_shared<Entry>();
        e->listener = std::move(listener);
        e->owner = owner;
        e->owned = owned;
        entries_.push_back(e);
        return e;
    }

    /// Drops ended entries, unless an emit is walking the list.
    void Compact() {
        if (emitting_ > 0) {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!IsLive(*entries_[i])) {
                continue;
            }
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
            }
            ++kept;
        }
        entries_.resize(kept);
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int emitting_ = 0;  // nesting depth of Emit
};

}  // namespace engine
