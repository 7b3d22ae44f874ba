// Default instances: one object per class for the whole run, made on first use.
#pragma once

#include <memory>
#include <typeindex>

namespace runtime {

namespace detail {
/// The program-wide reference for one class; empty until first use.
std::shared_ptr<void> &programWideReference(std::type_index type);
bool hasProgramWideReference(std::type_index type);
} // namespace detail

/// The default instance of `T` (a form class, or Global): made when first asked for, then the
/// same object for the rest of the run. Making a form's instance does not load it.
template <class T> std::shared_ptr<T> defaultInstance()
{
    std::shared_ptr<void> &reference = detail::programWideReference(typeid(T));
    if (!reference)
        reference = std::make_shared<T>();
    return std::static_pointer_cast<T>(reference);
}

/// Whether `T`'s default instance has been made.
template <class T> bool hasDefaultInstance()
{
    return detail::hasProgramWideReference(typeid(T));
}

/// Empties every program-wide reference, releasing the instances (at the end of a run).
void releaseDefaultInstances();

} // namespace runtime
