// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "treviewtext.h"

#include <QRect>

#include <algorithm>

QString TReviewText::text(int startOffset, int endOffset) const
{
    const QString words = reviewText();
    if (endOffset < 0 || endOffset > words.size())
        endOffset = int(words.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return words.mid(startOffset, endOffset - startOffset);
}

int TReviewText::characterCount() const
{
    return int(reviewText().size());
}

// The place split into equal columns, one a character, so that a review can tell words
// and lines apart by where they stand.
QRect TReviewText::characterRect(int offset) const
{
    const int count = characterCount();
    if (offset < 0 || offset >= count)
        return {};
    const QRect place = reviewRect();
    const int left = place.left() + place.width() * offset / count;
    const int right = place.left() + place.width() * (offset + 1) / count;
    return QRect(left, place.top(), std::max(1, right - left), place.height());
}

int TReviewText::offsetAtPoint(const QPoint &point) const
{
    const QRect place = reviewRect();
    const int count = characterCount();
    if (!place.contains(point) || count == 0)
        return -1;
    // The last column whose left edge is at or before the point.
    return std::min(count - 1, ((point.x() - place.left() + 1) * count - 1) / place.width());
}

QString TReviewText::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TReviewText::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}
