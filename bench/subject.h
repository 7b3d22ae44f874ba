// The two subjects of the benchmark and their names on the child command line.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace bench {

enum class Subject {
    Program, ///< the real program: the selection screen, a key, the reveal screen, a key
    Floor,   ///< the least a Qt window of the same kind costs: one window, one label, a key
};

struct SubjectName
{
    Subject subject;
    std::string_view name;
};

inline constexpr std::array<SubjectName, 2> kSubjectNames = {{
    {Subject::Program, "program"},
    {Subject::Floor, "floor"},
}};

constexpr std::string_view subjectName(Subject subject)
{
    for (const SubjectName &entry : kSubjectNames)
        if (entry.subject == subject)
            return entry.name;
    return "?";
}

constexpr std::optional<Subject> subjectNamed(std::string_view name)
{
    for (const SubjectName &entry : kSubjectNames)
        if (entry.name == name)
            return entry.subject;
    return std::nullopt;
}

} // namespace bench
