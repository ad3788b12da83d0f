#pragma once

namespace vellumo {

// A visitor for std::visit made of one callable per alternative, chosen by
// overload resolution:
//     std::visit(Overloaded{[](const SolidBackground &) {...}, ...}, kind);
template <typename... Fs> struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace vellumo
