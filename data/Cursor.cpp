/*
 * Moves one place back and forth over a snapshot's rows and tells whether it is on a row, at an
 * end or adding. The snapshot knows which rows are live; the cursor keeps only the place, the
 * adding flag and the place an addition began at. Moves check first and change state afterwards,
 * so a refused move leaves the cursor and any addition as they were.
 */
#include "Cursor.h"

#include "Error.h"
#include "Snapshot.h"

namespace data {

const char* const NoCurrentRow = "Either BOF or EOF is True, or the current record has been deleted. "
                                 "Requested operation requires a current record.";

bool Cursor::onDeletedRow() const {
    return m_current >= 0 && m_current < m_rows->size() && m_rows->isDeleted(m_current);
}

bool Cursor::bof() const {
    // A deleted row is at neither end, even when it was the last live one: with a live count of 0,
    // bof and eof both stay false until the cursor moves off it.
    return !m_adding && !onDeletedRow() && (m_rows->liveCount() == 0 || m_current < 0);
}

bool Cursor::eof() const {
    return !m_adding && !onDeletedRow() && (m_rows->liveCount() == 0 || m_current >= m_rows->size());
}

int Cursor::absolutePosition() const {
    if (m_adding || bof() || eof() || onDeletedRow())
        return -1;
    return m_rows->liveRowsThrough(m_current);
}

int Cursor::currentRow() const {
    if (m_current < 0 || m_current >= m_rows->size() || m_rows->isDeleted(m_current))
        throw Error(NoCurrentRow);
    return m_current;
}

void Cursor::moveFirst() {
    if (m_rows->liveCount() == 0)
        throw Error(NoCurrentRow);
    m_adding = false;
    m_current = m_rows->nextLive(-1);
}

void Cursor::moveLast() {
    if (m_rows->liveCount() == 0)
        throw Error(NoCurrentRow);
    m_adding = false;
    m_current = m_rows->previousLive(m_rows->size());
}

void Cursor::moveNext() {
    if (eof() && !m_adding)
        throw Error(NoCurrentRow);
    const int from = m_adding ? m_beforeAdd : m_current;
    m_adding = false;
    m_current = m_rows->nextLive(from);
}

void Cursor::movePrevious() {
    if (bof() && !m_adding)
        throw Error(NoCurrentRow);
    const int from = m_adding ? m_beforeAdd : m_current;
    m_adding = false;
    m_current = m_rows->previousLive(from);
}

Cursor::Bookmark Cursor::bookmark() const {
    // Place 0 gives bookmark 1, which leaves 0 free for none.
    return currentRow() + 1;
}

void Cursor::setBookmark(Bookmark bookmark) {
    const int row = bookmark - 1;
    if (row < 0 || row >= m_rows->size() || m_rows->isDeleted(row))
        throw Error("The bookmark is not valid.");
    m_adding = false;
    m_current = row;
}

void Cursor::startAdding() {
    // A second call during an addition keeps the place noted by the first.
    if (!m_adding)
        m_beforeAdd = m_current;
    m_adding = true;
}

void Cursor::cancelAdding() {
    if (m_adding)
        m_current = m_beforeAdd;
    m_adding = false;
}

void Cursor::standOn(int row) {
    m_adding = false;
    m_current = row;
}

} // namespace data
