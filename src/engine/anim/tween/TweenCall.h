// A callback a tween keeps (start, update, step and completion hooks, a property's getter and setter):
// any callable whose captures fit in Capacity bytes, held inside the pooled record that owns it, so
// starting a tween allocates nothing. Move-only; killing the tween destroys it and what it captured.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {
// Callables that can be empty: an empty one makes an empty call rather than one that fails when run.
template <class F>
inline constexpr bool NullableCall = std::is_pointer_v<F> || std::is_member_pointer_v<F>;
template <class Signature>
inline constexpr bool NullableCall<std::function<Signature>> = true;
}  // namespace Detail

template <class Signature>
class TweenCall;

template <class R, class... Args>
class TweenCall<R(Args...)> {
public:
    // Room for the captures, chosen so a call fills one cache line: several pointers and a Ref, or a
    // whole std::function handed over by a caller. A larger capture does not compile rather than
    // quietly reaching for the heap; capture a pointer to the state instead.
    static constexpr std::size_t Capacity = 64 - sizeof(void*);

    TweenCall() = default;
    TweenCall(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TweenCall> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) TweenCall(F&& call) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity,
                      "a tween callback captures too much: capture a pointer to the state instead");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "a tween callback is over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Stored>,
                      "a tween callback must move without throwing: records move it when they are reused");
        if constexpr (Detail::NullableCall<Stored>)
            if (!call) return;
        ::new (static_cast<void*>(m_Storage)) Stored(std::forward<F>(call));
        m_Ops = &OpsOf<Stored>;
    }
    TweenCall(TweenCall&& other) noexcept { TakeFrom(other); }
    TweenCall& operator=(TweenCall&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~TweenCall() { Reset(); }

    explicit operator bool() const { return m_Ops != nullptr; }
    // Must not be empty.
    R operator()(Args... args) const { return m_Ops->Invoke(m_Storage, std::forward<Args>(args)...); }
    // Destroys the callable and what it captured.
    void Reset() noexcept {
        if (!m_Ops) return;
        m_Ops->Destroy(m_Storage);
        m_Ops = nullptr;
    }

private:
    struct Ops {
        R (*Invoke)(void* storage, Args&&... args);
        void (*Relocate)(void* to, void* from) noexcept;  // moves into `to` and destroys what is left
        void (*Destroy)(void* storage) noexcept;
    };

    template <class F>
    static R InvokeAs(void* storage, Args&&... args) {
        if constexpr (std::is_void_v<R>)
            std::invoke(*static_cast<F*>(storage), std::forward<Args>(args)...);
        else
            return std::invoke(*static_cast<F*>(storage), std::forward<Args>(args)...);
    }
    template <class F>
    static void RelocateAs(void* to, void* from) noexcept {
        ::new (to) F(std::move(*static_cast<F*>(from)));
        static_cast<F*>(from)->~F();
    }
    template <class F>
    static void DestroyAs(void* storage) noexcept {
        static_cast<F*>(storage)->~F();
    }
    template <class F>
    static constexpr Ops OpsOf{&InvokeAs<F>, &RelocateAs<F>, &DestroyAs<F>};

    void TakeFrom(TweenCall& other) noexcept {
        if (!other.m_Ops) return;
        other.m_Ops->Relocate(m_Storage, other.m_Storage);
        m_Ops = std::exchange(other.m_Ops, nullptr);
    }

    alignas(std::max_align_t) mutable unsigned char m_Storage[Capacity];
    const Ops* m_Ops = nullptr;
};

}  // namespace Engine
