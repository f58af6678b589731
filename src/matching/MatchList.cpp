/*
 * Formats, parses, sorts and prunes the percentage column of the match list, and formats run times
 * as clock text.
 */
#include "matching/MatchList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace glyphscope {

std::string formatPercentage(double percentage, char decimalSeparator) {
    char text[32];
    // The value is written with two decimals, then the point is swapped for the separator: 87.5
    // with ',' gives 87,50.
    std::snprintf(text, sizeof text, "%.2f", percentage);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', decimalSeparator);
    return result;
}

bool parsePercentage(const std::string& text, char decimalSeparator, double& percentage) {
    if (text.empty())
        return false;
    std::string plain = text;
    std::replace(plain.begin(), plain.end(), decimalSeparator, '.');
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    // The whole text must parse as a number: 87,50 with ',' gives 87.5, but 87,5% fails.
    if (end != plain.c_str() + plain.size())
        return false;
    percentage = value;
    return true;
}

void sortByPercentage(std::vector<MatchRow>& rows) {
    // The sort is stable, so rows with equal percentages keep the order they were found in.
    std::stable_sort(rows.begin(), rows.end(), [](const MatchRow& a, const MatchRow& b) {
        return a.percentage > b.percentage;
    });
}

int pruneBelowThreshold(std::vector<MatchRow>& rows, int threshold, char decimalSeparator) {
    int deleted = 0;
    // The walk runs from the end, so erasing row i leaves the rows still to visit in place. The
    // first unparsable text stops the walk and leaves every row above it unchecked.
    for (std::size_t i = rows.size(); i-- > 0;) {
        double percentage = 0;
        if (!parsePercentage(rows[i].percentageText, decimalSeparator, percentage))
            break;
        if (percentage < threshold) {
            rows.erase(rows.begin() + std::ptrdiff_t(i));
            ++deleted;
        }
    }
    return deleted;
}

std::string formatElapsed(long long milliseconds) {
    if (milliseconds < 0)
        milliseconds = 0;
    const long long totalSeconds = milliseconds / 1000;
    char text[32];
    // Hours wrap at 24: 3723456 ms gives 01:02:03.456.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", (totalSeconds / 3600) % 24,
                  (totalSeconds / 60) % 60, totalSeconds % 60, milliseconds % 1000);
    return text;
}

} // namespace glyphscope
