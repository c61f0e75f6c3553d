#pragma once

#include "Connection.h"
#include "Queries.h"
#include "RecordSet.h"
#include "RowPages.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data {

// A non-visual data source: a connection setting and an SQL record source that the
// program replaces and re-runs. At the first refresh it takes the program's shared
// connection to the file (sharedConnection) and keeps it for the life of the control, or
// until it is closed, or until the file is replaced by another of its name. The program knows every control
// that exists, so that one that must have the file to itself (the compaction) can close them all, and the
// shared connection, without knowing the windows that own them.
class DataControl final {
public:
    explicit DataControl(std::string connectionSetting, std::string recordSource = {});
    DataControl(std::string connectionSetting, Query recordSource);
    DataControl(const DataControl&) = delete; // the program's list of controls holds its address
    DataControl& operator=(const DataControl&) = delete;
    ~DataControl();

    const std::string& connectionSetting() const { return m_setting; }
    const std::string& recordSource() const { return m_recordSource; }
    const std::vector<Value>& parameters() const { return m_parameters; }
    void setRecordSource(std::string sql) { setRecordSource(std::move(sql), {}); }
    // A record source whose parameters ?1, ?2, ... take these values at every refresh.
    void setRecordSource(std::string sql, std::vector<Value> parameters) {
        m_recordSource = std::move(sql);
        m_parameters = std::move(parameters);
        m_paged.reset();
    }
    void setRecordSource(Query query) { setRecordSource(std::move(query.sql), std::move(query.parameters)); }
    // A long list's source, read a page at a time as the list shows it: a refresh then
    // reads no row and gives pages() instead of a record set.
    void setRecordSource(PagedQuery query);

    // Runs the record source into a fresh record set, or opens a paged source at its first
    // row. On failure the previous set or pages stay.
    void refresh();
    // Takes the record source and the record set or pages of another control, which both
    // then show, instead of running the same query again. A later refresh of either one gives
    // it a set of its own.
    void share(const DataControl& other);
    bool hasRecordset() const { return m_recordset != nullptr; }
    // The set of the last refresh; throws when there has been none.
    RecordSet& recordset();
    const RecordSet& recordset() const;
    // The rows of the set; a paged source's rows are not counted (0).
    int rowCount() const;
    // The pages of the last refresh of a paged source; null otherwise. A list may keep a
    // weak pointer to them: it expires when a refresh or close lets them go.
    const std::shared_ptr<RowPages>& pages() const { return m_pages; }
    // Closes the set and the connection (before the file is replaced, for instance).
    void close();

    // Closes every control of the program and lets the shared connection go. Only for a
    // moment when no window shows one's rows.
    static void closeAll();
    // How many controls of the program have their connection open.
    static int openCount();

private:
    std::string m_setting;
    std::string m_recordSource;
    std::vector<Value> m_parameters;
    std::shared_ptr<Connection> m_connection;
    std::optional<PagedQuery> m_paged;
    std::shared_ptr<RecordSet> m_recordset; // declared after its connection, so closed first
    std::shared_ptr<RowPages> m_pages;      // the same
};

} // namespace data
