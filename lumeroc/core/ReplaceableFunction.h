#pragma once

#include <utility>

// A function that a page or a model calls where a user or the machine would answer (a file dialog,
// a question, a pause, a provider), and that tests replace through the class's static setter
// `Setter`: one stored function per setter. It starts as what `Initial` gives (the real thing), or
// empty without one, in which case the caller asks current() whether one is set. replace() stores
// another and hands back the one before, which is what the setter answers.
template <class Function, Function (*Setter)(Function), Function (*Initial)() = nullptr>
struct ReplaceableFunction
{
    static Function& current()
    {
        static Function function = start();
        return function;
    }

    static Function replace(Function next) { return std::exchange(current(), std::move(next)); }

private:
    static Function start()
    {
        if constexpr (Initial != nullptr)
            return Initial();
        else
            return Function();
    }
};
