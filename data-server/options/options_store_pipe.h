// CProgramOptionsPipe: the end of every options chain. It carries out each operation of the
// options pipe on a program options store; only the five spare operations stay unanswered (its
// route ends here, so they give 0 through any chain).
//
// Threads: the flag and number operations may be called from any thread (the status display's
// polling thread reads the scan-information switches and the image-memory switch); the text and
// column-table operations only on the user-interface thread.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/options/program_options.h>

namespace ostra {

class OSTRA_EXPORT CProgramOptionsPipe final : public COptionsPipe {
public:
    explicit CProgramOptionsPipe(IProgramOptions& options) : m_options(options) {}

    // The end of the chain: links set by mistake never take a call past the store.
    COptionsPipe* GetFirstTarget() override { return nullptr; }

#define OSTRA_ANSWER_FLAG(operation, option) bool operation() override;
#define OSTRA_ANSWER_IS(operation, option, value) bool operation() override;
#define OSTRA_ANSWER_SET(operation, option, value) bool operation() override;
#define OSTRA_ANSWER_LONG(operation, option) std::int32_t operation() override;
#define OSTRA_ANSWER_DOUBLE(operation, option) double operation() override;
#include <data-server/options/options_pipe_answers.def>

    // Two switches that are on from the store's making on and never change.
    bool GetEnableFlag1() override {
        return true;
    }
    bool GetEnableFlag2() override {
        return true;
    }
    // Set by automation; not kept in the profile.
    bool GetReuseEnabled() override {
        return m_options.ReuseEnabled() != 0;
    }
    bool GetCropEnabled() override {
        return m_options.CropEnabled() != 0;
    }
    bool GetTemporaryFilesPath(CSafeString& path) override;
    bool GetAutoSaveExportPath(CSafeString& path) override;
    // In memory only: the profile keeps what the options dialog last saved.
    bool SetUseDiskForImageMemory(bool useDisk) override;
    bool GetAutoSaveFormatName(CSafeString& name) override;
    bool GetCycleRange(std::int32_t& cycles) override;
    bool SetCycleRange(std::int32_t cycles) override;
    bool GetSecondsRange(double& seconds) override;
    bool SetSecondsRange(double seconds) override;
    bool GetFcsRawFilesBaseName(CSafeString& name) override;
    bool GetFcsRawFilesDirectory(CSafeString& directory) override;
    bool SetDatabaseListColumnOrder(const std::int32_t* order, std::int32_t count) override;
    bool GetDatabaseListColumnOrder(std::int32_t& column, std::int32_t index) override;
    bool SetDatabaseListColumnWidths(const std::int32_t* widths, std::int32_t count) override;
    bool GetDatabaseListColumnWidth(std::int32_t& width, std::int32_t index) override;

private:
    IProgramOptions& m_options;
};

} // namespace ostra
