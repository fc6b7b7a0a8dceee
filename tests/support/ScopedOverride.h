#pragma once

#include <QByteArray>

#include <functional>
#include <utility>

namespace lumeroc::test {

// Puts a test's value into process-wide state (a hook such as the question a reader asks, a setting,
// an environment variable) for as long as the object lives, and puts back the value it replaced when
// the object goes: at the end of the scope, and also when a failed ASSERT leaves the test early.
// Declare it after the locals the installed value refers to, so that it is undone before they go.
//
//   ScopedOverride question(&CGATSFile::setConditionQuestion, [] { return 1; });  // the setter answers the old value
//   ScopedOverride<T> state([] { return get(); }, [](T v) { set(v); }, value);     // a getter and a setter
template <typename T>
class ScopedOverride
{
public:
    // exchange installs its argument and answers the value it replaced.
    using Exchange = std::function<T(T)>;

    ScopedOverride(Exchange exchange, T value)
        : m_exchange(std::move(exchange)), m_previous(m_exchange(std::move(value)))
    {
    }

    template <typename Get, typename Set>
    ScopedOverride(Get get, Set set, T value)
        : ScopedOverride(
              [get, set](T next) {
                  T previous = get();
                  set(std::move(next));
                  return previous;
              },
              std::move(value))
    {
    }

    ~ScopedOverride() { m_exchange(std::move(m_previous)); }

    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    Exchange m_exchange;
    T m_previous;
};

template <typename T, typename V>
ScopedOverride(T (*)(T), V) -> ScopedOverride<T>;

// The environment variable set to the value (unset when the value is null) for the life of the
// returned object.
inline ScopedOverride<QByteArray> scopedEnvironment(const char* name, const QByteArray& value)
{
    return ScopedOverride<QByteArray>([name] { return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(); },
                                      [name](const QByteArray& next) {
                                          if (next.isNull())
                                              qunsetenv(name);
                                          else
                                              qputenv(name, next);
                                      },
                                      value);
}

} // namespace lumeroc::test
