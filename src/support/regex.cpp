#include "support/regex.h"

#include "support/errors.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QHash>

#include <algorithm>
#include <vector>

#include <utility>

namespace velmora {

namespace {

// High enough for any sane recognition rule on a long letter, low enough that a rule with
// nested quantifiers fails within a fraction of a second instead of freezing the window.
constexpr uint32_t kMatchLimit = 5'000'000;
constexpr uint32_t kDepthLimit = 100'000;
// The cache keeps the patterns used last. A document step uses one pattern per list entry (tens
// of thousands with a long first-name list), and every one of them comes back with the next
// letter: the cache holds them all, within a memory budget.
constexpr qsizetype kCacheEntries = 200'000;
constexpr qsizetype kCacheBytes = 160 * 1024 * 1024;
// The JIT compiles a pattern in some microseconds, about what the interpreter spends searching a
// page of text. A pattern gets machine code once it has been run over that much text: at once for
// a search through a letter, after many uses for a pattern matched on a word or a line (where the
// interpreter is as quick), never for one used once on a short text.
constexpr qsizetype kJitAfterCharacters = 2'000;
constexpr size_t kJitStackMax = 1024 * 1024;

QString pcreMessage(int code)
{
    PCRE2_UCHAR16 buffer[256];
    const int n = pcre2_get_error_message(code, buffer, 256);
    if (n < 0)
        return QStringLiteral("PCRE2 error %1").arg(code);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), n);
}

PCRE2_SPTR16 sptr(const QString &s)
{
    return reinterpret_cast<PCRE2_SPTR16>(s.utf16());
}

// Contexts shared by every pattern: newline ANY at compile time, limits and the JIT stack at
// match time. Created once, freed at exit.
struct Contexts
{
    pcre2_compile_context *compile = nullptr;
    pcre2_match_context *match = nullptr;
    pcre2_jit_stack *jitStack = nullptr;

    Contexts()
    {
        compile = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(compile, PCRE2_NEWLINE_ANY);
        match = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(match, kMatchLimit);
        pcre2_set_depth_limit(match, kDepthLimit);
        jitStack = pcre2_jit_stack_create(32 * 1024, kJitStackMax, nullptr);
        pcre2_jit_stack_assign(match, nullptr, jitStack);
    }
    ~Contexts()
    {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(match);
        pcre2_compile_context_free(compile);
    }
    Contexts(const Contexts &) = delete;
    Contexts &operator=(const Contexts &) = delete;
};

Contexts &contexts()
{
    static Contexts c;
    return c;
}

} // namespace

namespace detail {

struct CompiledPattern
{
    QString pattern;
    pcre2_code *code = nullptr;
    pcre2_match_data *matchData = nullptr; // reused by every match: one thread only
    bool caseless = false;
    // The JIT is compiled when it pays (see kJitAfterCharacters); `scanned` counts the text
    // searched until then.
    mutable bool jit = false;
    mutable bool jitTried = false;
    mutable qsizetype scanned = 0;
    bool cached = false;
    int captureCount = 0;
    mutable quint64 lastUse = 0;
    mutable qsizetype bytes = 0; // compiled code, match data and pattern text, for the cache's budget

    CompiledPattern() = default;
    CompiledPattern(const CompiledPattern &) = delete;
    CompiledPattern &operator=(const CompiledPattern &) = delete;
    ~CompiledPattern()
    {
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

} // namespace detail

namespace {

struct Cache
{
    using Entry = std::shared_ptr<const detail::CompiledPattern>;
    bool enabled = true;
    qsizetype capacity = kCacheEntries;
    QHash<QString, Entry> sensitive;
    QHash<QString, Entry> caseless;
    qsizetype bytes = 0;
    quint64 clock = 0; // stamps the uses

    QHash<QString, Entry> &table(bool isCaseless) { return isCaseless ? caseless : sensitive; }
    qsizetype size() const { return sensitive.size() + caseless.size(); }

    void clear()
    {
        sensitive.clear();
        caseless.clear();
        bytes = 0;
    }

    // The patterns used longest ago leave until the cache is within its budget; an eighth of the
    // cache at least, so that a full cache is not sorted again at each new pattern.
    void trim()
    {
        if (size() <= capacity && bytes <= kCacheBytes)
            return;
        std::vector<Entry> all;
        all.reserve(std::size_t(size()));
        for (const auto *t : {&sensitive, &caseless}) {
            for (const Entry &e : *t)
                all.push_back(e);
        }
        std::sort(all.begin(), all.end(), [](const Entry &a, const Entry &b) { return a->lastUse < b->lastUse; });
        const qsizetype least = std::max<qsizetype>(size() - capacity, size() / 8);
        qsizetype gone = 0;
        for (const Entry &e : all) {
            if (gone >= least && size() <= capacity && bytes <= kCacheBytes)
                break;
            bytes -= e->bytes;
            table(e->caseless).remove(e->pattern);
            ++gone;
        }
    }
};

Cache &cache()
{
    static Cache c;
    return c;
}

std::shared_ptr<const detail::CompiledPattern> compilePattern(const QString &pattern, bool caseless, bool cached)
{
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (caseless)
        options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code *code = pcre2_compile(sptr(pattern), PCRE2_SIZE(pattern.size()), options, &errorCode,
                                     &errorOffset, contexts().compile);
    if (!code)
        throw VelmoraError(QStringLiteral("%1 at offset %2").arg(pcreMessage(errorCode)).arg(errorOffset));
    auto compiled = std::make_shared<detail::CompiledPattern>();
    compiled->pattern = pattern;
    compiled->caseless = caseless;
    compiled->cached = cached;
    compiled->code = code;
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    compiled->captureCount = int(captures);
    compiled->matchData = pcre2_match_data_create_from_pattern(code, nullptr);
    size_t size = 0;
    pcre2_pattern_info(code, PCRE2_INFO_SIZE, &size);
    compiled->bytes = qsizetype(size) + qsizetype(sizeof(PCRE2_SIZE)) * 2 * (captures + 1) + pattern.size() * 2 + 256;
    return compiled;
}

// JIT-compiles a cached pattern once it has searched enough text.
void jitWhenItPays(const detail::CompiledPattern &p, qsizetype subjectLength)
{
    if (p.jitTried || !p.cached)
        return;
    p.scanned += std::max<qsizetype>(subjectLength, 1);
    if (p.scanned < kJitAfterCharacters)
        return;
    p.jitTried = true;
    p.jit = pcre2_jit_compile(p.code, PCRE2_JIT_COMPLETE) == 0;
    if (!p.jit)
        return;
    size_t size = 0;
    pcre2_pattern_info(p.code, PCRE2_INFO_JITSIZE, &size);
    Cache &c = cache();
    const auto &table = c.table(p.caseless);
    const auto it = table.constFind(p.pattern);
    if (it != table.constEnd() && it.value().get() == &p) {
        // The entry's size in the budget grows by the machine code.
        p.bytes += qsizetype(size);
        c.bytes += qsizetype(size);
        c.trim();
    }
}

// Runs one match; the JIT is used when it compiled, and a JIT stack overflow falls back to the
// interpreter so that the result never depends on the cache. Returns PCRE2's result code.
int runMatch(const detail::CompiledPattern &p, const QString &subject, qsizetype from, uint32_t options)
{
    const auto len = PCRE2_SIZE(subject.size());
    int rc;
    if (p.jit) {
        rc = pcre2_jit_match(p.code, sptr(subject), len, PCRE2_SIZE(from), options, p.matchData,
                             contexts().match);
        if (rc != PCRE2_ERROR_JIT_STACKLIMIT)
            return rc;
    }
    rc = pcre2_match(p.code, sptr(subject), len, PCRE2_SIZE(from), options | PCRE2_NO_JIT, p.matchData,
                     contexts().match);
    return rc;
}

} // namespace

Regex::Regex(const QString &pattern, Case sensitivity)
{
    const bool caseless = sensitivity == Case::Insensitive;
    Cache &c = cache();
    if (!c.enabled) {
        m_code = compilePattern(pattern, caseless, false);
        return;
    }
    auto &table = c.table(caseless);
    const auto it = table.constFind(pattern);
    if (it != table.constEnd()) {
        // The patterns of one letter stay for the next one.
        it.value()->lastUse = ++c.clock;
        m_code = it.value();
        return;
    }
    m_code = compilePattern(pattern, caseless, true);
    m_code->lastUse = ++c.clock;
    table.insert(pattern, m_code);
    c.bytes += m_code->bytes;
    c.trim();
}

const QString &Regex::pattern() const
{
    return m_code->pattern;
}

int Regex::captureCount() const
{
    return m_code->captureCount;
}

RegexMatch Regex::match(const QString &subject, qsizetype from) const
{
    RegexMatch result;
    if (from < 0 || from > subject.size())
        return result;
    jitWhenItPays(*m_code, subject.size() - from);
    const int rc = runMatch(*m_code, subject, from, 0);
    if (rc == PCRE2_ERROR_NOMATCH)
        return result;
    if (rc < 0)
        throw VelmoraError(pcreMessage(rc));
    const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(m_code->matchData);
    const int groups = m_code->captureCount + 1;
    result.m_offsets.resize(size_t(groups) * 2, -1);
    for (int g = 0; g < groups && g < rc; ++g) {
        if (ov[2 * g] == PCRE2_UNSET)
            continue;
        result.m_offsets[2 * g] = qsizetype(ov[2 * g]);
        result.m_offsets[2 * g + 1] = qsizetype(ov[2 * g + 1]);
    }
    result.m_subject = subject;
    result.m_code = m_code;
    return result;
}

QList<RegexMatch> Regex::matchAll(const QString &subject, qsizetype from) const
{
    QList<RegexMatch> all;
    qsizetype pos = from;
    while (pos <= subject.size()) {
        RegexMatch m = match(subject, pos);
        if (!m.hasMatch())
            break;
        const qsizetype start = m.capturedStart();
        const qsizetype end = m.capturedEnd();
        all.append(m);
        if (end > start) {
            pos = end;
            continue;
        }
        // An empty match: step over one character (a CR LF pair or a surrogate pair counts as one)
        // so the search moves on, as Perl's //g does.
        pos = end + 1;
        if (end + 1 < subject.size()
            && ((subject[end] == u'\r' && subject[end + 1] == u'\n')
                || (subject[end].isHighSurrogate() && subject[end + 1].isLowSurrogate())))
            ++pos;
    }
    return all;
}

void Regex::setCacheEnabled(bool enabled)
{
    cache().enabled = enabled;
    if (!enabled)
        clearCache();
}

bool Regex::cacheEnabled()
{
    return cache().enabled;
}

void Regex::clearCache()
{
    cache().clear();
}

void Regex::setCacheCapacity(qsizetype entries)
{
    cache().capacity = entries > 0 ? entries : kCacheEntries;
    cache().trim();
}

bool Regex::isCached(const QString &pattern, Case sensitivity)
{
    return cache().table(sensitivity == Case::Insensitive).contains(pattern);
}

bool Regex::isJitCompiled() const
{
    return m_code->jit;
}

qsizetype Regex::cacheSize()
{
    return cache().size();
}

void EntryPatterns::use(const QStringList &entries, const QString &rule, Regex::Case sensitivity, Make make)
{
    // A list that did not change shares its entries: the comparison stops at once.
    if (entries == m_entries && rule == m_rule && sensitivity == m_case && make == m_make)
        return;
    m_entries = entries;
    m_rule = rule;
    m_case = sensitivity;
    m_make = make;
    m_compiled.assign(std::size_t(entries.size()), std::nullopt);
    m_errors.assign(std::size_t(entries.size()), QString());
}

const Regex &EntryPatterns::at(qsizetype index)
{
    const auto i = std::size_t(index);
    if (!Regex::cacheEnabled())
        return m_fresh.emplace(m_make(m_rule, m_entries.at(index)), m_case);
    if (m_compiled[i])
        return *m_compiled[i];
    if (!m_errors[i].isNull())
        throw VelmoraError(m_errors[i]);
    try {
        m_compiled[i].emplace(m_make(m_rule, m_entries.at(index)), m_case);
    } catch (const VelmoraError &e) {
        m_errors[i] = e.message();
        throw;
    }
    return *m_compiled[i];
}

qsizetype RegexMatch::capturedStart(int group) const
{
    if (group < 0 || group >= groupCount())
        return -1;
    return m_offsets[2 * size_t(group)];
}

qsizetype RegexMatch::capturedEnd(int group) const
{
    if (group < 0 || group >= groupCount())
        return -1;
    return m_offsets[2 * size_t(group) + 1];
}

qsizetype RegexMatch::capturedLength(int group) const
{
    const qsizetype s = capturedStart(group);
    return s < 0 ? 0 : capturedEnd(group) - s;
}

QString RegexMatch::captured(int group) const
{
    const qsizetype s = capturedStart(group);
    return s < 0 ? QString() : m_subject.mid(s, capturedEnd(group) - s);
}

QString RegexMatch::captured(const QString &name) const
{
    if (!m_code)
        return {};
    const int n = pcre2_substring_number_from_name(m_code->code, sptr(name));
    return n < 0 ? QString() : captured(n);
}

} // namespace velmora
