#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <class Signature>
class Signal;
template <class Signature>
class Sink;

namespace detail {
struct SlotState {
    bool connected = true;
};
}  // namespace detail

/// A handle to one listener of a signal. Copyable; disconnecting twice is harmless,
/// and it stays valid (and harmless) after the signal is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> state) : state_(std::move(state)) {}

    void Disconnect()
    {
        if (auto state = state_.lock()) {
            state->connected = false;
        }
        state_.reset();
    }
    bool Connected() const
    {
        auto state = state_.lock();
        return state && state->connected;
    }

private:
    std::weak_ptr<detail::SlotState> state_;
};

/// Disconnects when reset or destroyed. Members of this type connect in OnEnable and reset in OnDisable.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : connection_(std::move(connection)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection& operator=(Connection connection)
    {
        connection_.Disconnect();
        connection_ = std::move(connection);
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    void Reset() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

/// A synchronous event owned by its publisher. Listeners may disconnect themselves or others while it is
/// emitted; a listener connected during an emission is first called by the next one.
template <class... Args>
class Signal<void(Args...)> {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection Connect(std::function<void(Args...)> listener)
    {
        auto slot = std::make_shared<Slot>();
        slot->call = std::move(listener);
        Connection connection(std::shared_ptr<detail::SlotState>(slot, &slot->state));
        slots_.push_back(std::move(slot));
        return connection;
    }

    template <class... CallArgs>
    void Emit(CallArgs&&... args)
    {
        ++emitting_;
        struct Guard {
            Signal* self;
            ~Guard()
            {
                if (--self->emitting_ == 0) {
                    self->Compact();
                }
            }
        } guard{this};
        const std::size_t count = slots_.size();  // listeners added now wait for the next emission
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<Slot> slot = slots_[i];  // kept alive even if the listener clears the signal
            if (slot->state.connected) {
                slot->call(args...);
            }
        }
    }

    void DisconnectAll()
    {
        for (auto& slot : slots_) {
            slot->state.connected = false;
        }
        if (emitting_ == 0) {
            slots_.clear();
        }
    }

    std::size_t ListenerCount() const
    {
        return static_cast<std::size_t>(
            std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->state.connected; }));
    }
    bool Empty() const { return ListenerCount() == 0; }

private:
    struct Slot {
        detail::SlotState state;
        std::function<void(Args...)> call;
    };

    void Compact()
    {
        std::erase_if(slots_, [](const auto& slot) { return !slot->state.connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int emitting_ = 0;
};

/// The listening side of a signal, handed out by its owner so that only the owner can emit.
template <class... Args>
class Sink<void(Args...)> {
public:
    Sink(Signal<void(Args...)>& signal) : signal_(&signal) {}  // NOLINT: implicit by design

    Connection Connect(std::function<void(Args...)> listener) { return signal_->Connect(std::move(listener)); }

private:
    Signal<void(Args...)>* signal_;
};

}  // namespace eng
