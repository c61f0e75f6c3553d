#include "DataControl.h"

#include "Error.h"

#include <algorithm>

namespace data {

namespace {

// Every control that exists; the program has one thread, which creates and deletes them.
std::vector<DataControl*>& controls() {
    static std::vector<DataControl*> all;
    return all;
}

} // namespace

DataControl::DataControl(std::string connectionSetting, std::string recordSource)
    : m_setting(std::move(connectionSetting))
    , m_recordSource(std::move(recordSource)) {
    controls().push_back(this);
}

DataControl::DataControl(std::string connectionSetting, Query recordSource)
    : DataControl(std::move(connectionSetting), std::move(recordSource.sql)) {
    m_parameters = std::move(recordSource.parameters);
}

DataControl::~DataControl() {
    std::erase(controls(), this);
}

void DataControl::setRecordSource(PagedQuery query) {
    m_recordSource = query.first.sql;
    m_parameters = query.first.parameters;
    m_paged = std::move(query);
}

void DataControl::refresh() {
    // A file replaced since (by an import, say) is read no more: the control follows the name.
    if (!m_connection || m_connection->fileWasReplaced()) {
        m_pages.reset(); // its statements go before the connection they were prepared on
        m_connection = sharedConnection(m_setting);
    }
    if (m_paged) {
        m_pages = std::make_shared<RowPages>(*m_connection, *m_paged);
        m_recordset.reset();
        return;
    }
    m_pages.reset();
    RecordSet fresh(*m_connection, m_recordSource, m_parameters);
    if (m_recordset && m_recordset.use_count() == 1)
        *m_recordset = std::move(fresh); // same object, so views that hold it stay valid
    else
        m_recordset = std::make_shared<RecordSet>(std::move(fresh));
}

void DataControl::share(const DataControl& other) {
    m_recordSource = other.m_recordSource;
    m_parameters = other.m_parameters;
    m_paged = other.m_paged;
    m_pages = other.m_pages;
    // The set and the pages read through its connection (a requery, a page): it goes along.
    m_recordset = other.m_recordset;
    m_connection = other.m_connection;
}

RecordSet& DataControl::recordset() {
    if (!m_recordset)
        throw Error("The data source has no record set: it has not been refreshed.");
    return *m_recordset;
}

const RecordSet& DataControl::recordset() const {
    return const_cast<DataControl*>(this)->recordset();
}

int DataControl::rowCount() const {
    return hasRecordset() ? m_recordset->recordCount() : 0;
}

void DataControl::close() {
    m_pages.reset();
    m_recordset.reset();
    m_connection.reset();
}

void DataControl::closeAll() {
    for (DataControl* control : controls())
        control->close();
    closeSharedConnection();
}

int DataControl::openCount() {
    return static_cast<int>(std::ranges::count_if(
        controls(), [](const DataControl* control) { return control->m_connection != nullptr; }));
}

} // namespace data
