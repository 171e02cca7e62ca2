// Velmora — PCRE2 (16-bit) behind one wrapper, with a cache of compiled patterns (the ones used
// last stay) that are JIT-compiled once the JIT pays.
#pragma once

#include <QList>
#include <QString>

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velmora {

namespace detail {
struct CompiledPattern; // owns the pcre2_code; defined in regex.cpp only
}

class RegexMatch
{
public:
    RegexMatch() = default;

    bool hasMatch() const { return !m_offsets.empty(); }
    // Group 0 is the whole match. A group that did not take part gives -1 / an empty text.
    qsizetype capturedStart(int group = 0) const;
    qsizetype capturedLength(int group = 0) const;
    qsizetype capturedEnd(int group = 0) const;
    QString captured(int group = 0) const;
    QString captured(const QString &name) const;
    int groupCount() const { return int(m_offsets.size() / 2); }

private:
    friend class Regex;
    QString m_subject;
    std::vector<qsizetype> m_offsets; // start, end pairs; -1 for unset groups
    std::shared_ptr<const detail::CompiledPattern> m_code;
};

// One pattern, compiled with PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, newline ANY, no UCP (so
// \w \d \s \b stay ASCII), and PCRE2_CASELESS when asked. Copies share the compiled code.
//
// The cache makes "compiled at each use" free: results are the same with it on or off; the
// switch exists so that benchmarks can show the difference. Only one thread uses it.
class Regex
{
public:
    enum class Case { Sensitive, Insensitive };

    // Throws VelmoraError with PCRE2's message and the offset when the pattern does not compile.
    explicit Regex(const QString &pattern, Case sensitivity = Case::Sensitive);

    const QString &pattern() const;
    // First match at or after `from` (a UTF-16 index into `subject`). Throws VelmoraError when the
    // match or depth limit is hit, so that a pathological rule fails instead of hanging.
    RegexMatch match(const QString &subject, qsizetype from = 0) const;
    bool matches(const QString &subject) const { return match(subject).hasMatch(); }
    // Every non-overlapping match from `from`, as a global search in Perl does.
    QList<RegexMatch> matchAll(const QString &subject, qsizetype from = 0) const;
    int captureCount() const;

    static void setCacheEnabled(bool enabled);
    static bool cacheEnabled();
    static void clearCache();
    static qsizetype cacheSize();
    // At most this many patterns stay (the ones used longest ago leave first); 0 puts back the
    // program's own capacity.
    static void setCacheCapacity(qsizetype entries);
    static bool isCached(const QString &pattern, Case sensitivity);
    // Whether this pattern runs as machine code yet.
    bool isJitCompiled() const;

private:
    std::shared_ptr<const detail::CompiledPattern> m_code;
};

// The patterns that one rule makes of the entries of a list, compiled once: a search that runs
// through every entry of a list for each letter (the first names, the civilities) neither builds
// nor looks up each pattern again while the list and the rule stay the same. Each entry's pattern
// is compiled when first asked for, so an entry that does not compile fails where it failed
// before. With the cache off, each use compiles anew.
class EntryPatterns
{
public:
    using Make = QString (*)(const QString &rule, const QString &entry);

    // For `entries` under `rule`; what was compiled for other entries or another rule goes.
    void use(const QStringList &entries, const QString &rule, Regex::Case sensitivity, Make make);
    // The pattern of entry `index`, valid until the next call. Throws VelmoraError as Regex does
    // when it does not compile.
    const Regex &at(qsizetype index);

private:
    QStringList m_entries;
    QString m_rule;
    Regex::Case m_case = Regex::Case::Sensitive;
    Make m_make = nullptr;
    std::vector<std::optional<Regex>> m_compiled;
    std::vector<QString> m_errors; // null: not tried or compiled
    std::optional<Regex> m_fresh;  // with the cache off
};

} // namespace velmora
