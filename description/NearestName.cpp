#include "NearestName.h"

#include <algorithm>
#include <vector>

namespace {

// Edits between two names, with a swap of neighbours as one edit (the optimal string
// alignment distance), ignoring case.
qsizetype Distance(const QString& a, const QString& b)
{
    const QString s = a.toLower(), t = b.toLower();
    const qsizetype n = s.size(), m = t.size();
    std::vector<std::vector<qsizetype>> d(size_t(n) + 1, std::vector<qsizetype>(size_t(m) + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = i;
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = j;
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype cost = s[i - 1] == t[j - 1] ? 0 : 1;
            qsizetype best =
                std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                          d[size_t(i - 1)][size_t(j - 1)] + cost});
            if (i > 1 && j > 1 && s[i - 1] == t[j - 2] && s[i - 2] == t[j - 1])
                best = std::min(best, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = best;
        }
    }
    return d[size_t(n)][size_t(m)];
}

} // namespace

QString NearestName(const QString& name, const QStringList& candidates)
{
    // A third of the name's letters, at least one and at most three: "Strech" and
    // "TRadioPanle" are slips, "Colour" for "Title" is another word.
    const qsizetype allowed = std::clamp<qsizetype>(name.size() / 3, 1, 3);
    QString best;
    qsizetype bestDistance = allowed + 1;
    for (const QString& candidate : candidates) {
        const qsizetype distance = Distance(name, candidate);
        if (candidate != name && distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}
