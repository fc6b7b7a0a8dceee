#pragma once

#include <utility>

// A function that a page or a model calls where a user or the machine would answer (a file dialog,
// a question, a pause), and that tests replace through the class's static setter `Setter`: one
// stored function per setter, empty until one is set. replace() stores another and hands back the
// one before, which is what the setter answers.
template <class Function, Function (*Setter)(Function)>
struct ReplaceableFunction
{
    static Function& current()
    {
        static Function function;
        return function;
    }

    static Function replace(Function next) { return std::exchange(current(), std::move(next)); }
};
