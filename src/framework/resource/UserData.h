// A caller's note that rides along with an asynchronous request and comes back with its answer: a
// pointer that remembers its type, so a reply can be matched to its requester without casts.
#pragma once

#include <type_traits>

namespace Framework {

class UserData {
public:
    UserData() = default;
    // Not owned: the caller keeps the object alive or stops asking for it.
    template <class T>
    UserData(const T* pointer) : m_Pointer(pointer), m_Type(pointer ? TypeTag<T>() : nullptr) {}

    // The pointer when it was made from a T* (the same static type, not a base or derived one), else none.
    template <class T>
    const T* As() const {
        return m_Type == TypeTag<T>() ? static_cast<const T*>(m_Pointer) : nullptr;
    }
    template <class T>
    bool Is(const T* pointer) const {
        return pointer && As<T>() == pointer;
    }
    bool HasValue() const { return m_Pointer != nullptr; }
    bool operator==(const UserData&) const = default;

private:
    template <class T>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    const void* m_Pointer = nullptr;
    const void* m_Type = nullptr;
};

}  // namespace Framework
