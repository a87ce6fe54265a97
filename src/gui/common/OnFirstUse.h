#pragma once
// An object built the first time it is asked for and kept from then on. The windows and
// devices that the first frame does not show cost nothing at start-up, and each still has one
// instance for the whole run, which keeps its state between openings.

#include <functional>
#include <utility>

namespace qelvar {

template <class T> class OnFirstUse {
public:
    // `build` returns a std::unique_ptr<T>. The owner's header may leave T incomplete: it is
    // needed only where the owner is constructed.
    template <class Build>
    explicit OnFirstUse(Build build)
        : m_build([build = std::move(build)]() mutable { return build().release(); }),
          m_delete([](T* object) { delete object; }) {}
    ~OnFirstUse() {
        if (m_pObject)
            m_delete(m_pObject);
    }
    OnFirstUse(const OnFirstUse&) = delete;
    OnFirstUse& operator=(const OnFirstUse&) = delete;

    // Building is not a change of the owner's state: the object is there from its first use.
    T& Get() const {
        if (!m_pObject)
            m_pObject = m_build();
        return *m_pObject;
    }
    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }

private:
    std::function<T*()> m_build;
    void (*m_delete)(T*);
    mutable T* m_pObject = nullptr;
};

} // namespace qelvar
