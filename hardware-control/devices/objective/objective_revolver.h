// One objective revolver: the turret, its objectives, its favourites, the motorised change on a
// worker thread, and the focus steps and parfocal corrections kept per turret position.
#pragma once

#include <hardware-control/devices/objective/cmd_revolver.h>
#include <hardware-control/devices/objective/obj_rev_ole.h>
#include <hardware-control/devices/turret_children.h>

#include <hardware-control/core/device_roles.h>

#include <platform/sync/worker_thread.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace mavik {

class CFirmwareParametersColl;
class IRevolverFocus;

// Positions count from 1; 0 is "between positions" (current) or "none" (targets).
//
// A motorised change by name: the user-interface thread stores the target in the pending slot
// and returns; the worker takes the slot, lowers the focus to its load position (when the row
// says so), turns the turret, waits until the stand reports it idle (50 polls of 100 ms at
// most), raises the focus again on the Quintelo stand, and marks the revolver settled.
//
// States: settled --SelectObjectivefromName--> pending (m_pendingPosition set, not settled)
// --worker takes it--> turning --done--> settled.
// Invariants:
//  1. m_pendingPosition is -1 or a target not yet taken by the worker.
//  2. IsBusy is true while a target is pending or the revolver is not settled.
//  3. The position event (eEventObjectiveRevolver, value 1) fires once per new position, under
//     the item lock, and sets the revolver settled.
//  4. The worker runs only between its first change and RebootRevolver or destruction.
//  5. The newest request holds: a change by name compares with the position the revolver is at
//     or on its way to, and a position chosen directly drops a change still waiting; the target
//     is cleared once the revolver is there, so the current objective is the one in place.
//
// Threads: automation calls and the boot on the user-interface thread; Update on the update
// thread; changes on the worker. The current position, the settled flag, the pending slot and
// the pending target are atomics; the objective and favourite lists are changed on the
// user-interface thread only, under their locks (TurretChildren's, m_listMutex), which readers
// on other threads take too. The
// focus-step caches are user-interface thread only.
class CObjectivRevolver : public CObjRevOle, public IBusyDevice {
public:
    static constexpr std::int64_t kWorkerIdleMs = 50;
    static constexpr std::int64_t kBusyPollMs = 100;
    static constexpr int kBusyPolls = 50;
    static constexpr std::int64_t kRebootStopTimeoutMs = 15000;
    static constexpr std::int64_t kDestructorStopTimeoutMs = 5000;
    // Positions held by the focus-step and parfocal caches.
    static constexpr std::int32_t kCachedPositions = 10;
    static constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::max();

    explicit CObjectivRevolver(platform::Clock& clock);
    ~CObjectivRevolver() override;

    void ReadFieldsData() override;
    // Builds the objectives and favourites, then Init.
    bool CreateObjects() override;
    bool Init() override;
    void Update() override;

    bool SelectObjectiv(std::int32_t position) override;
    bool SelectObjectivefromName(const std::string& name) override;
    bool SelectObjectivefromMagnification(double magnification) override;
    bool SelectObjectivefromPotentialID(const std::string& id) override;
    std::int32_t ReadPosition() override { return m_position.load(); }
    bool ReturnCurrentObjective(platform::ComPtr<CObjectiveOle>& objective) override;
    bool ReturnObjective(platform::ComPtr<CObjectiveOle>& objective,
                         const std::string& name) override;
    bool ReturnObjectiveByPosition(platform::ComPtr<CObjectiveOle>& objective,
                                   std::int32_t position) override;
    bool ReturnObjectiveByPotentialID(platform::ComPtr<CObjectiveOle>& objective,
                                      const std::string& id) override;
    std::int32_t ReadPositions() override { return m_positions; }
    bool IsBusy() override;
    std::int32_t lMotorization() override { return m_motorization; }
    bool ReadUseLoadPos() override { return m_useLoadPosition.load(); }
    void WriteUseLoadPos(bool use) override { m_useLoadPosition = use; }
    bool RebootRevolver() override;

    bool ReadFocusStepByPosition(std::int32_t position, std::int32_t& factor) override;
    bool ReadFocusStepRange(std::int32_t& lowest, std::int32_t& highest) override;
    bool WriteFocusStepByPosition(std::int32_t position, std::int32_t factor) override;
    bool ReadParfocalByPosition(std::int32_t position, std::int32_t& correction) override;
    // Refuses (FALSE, nothing written) a correction whose magnitude the stand cannot hold.
    bool WriteParfocalByPosition(std::int32_t position, std::int32_t correction) override;
    // Whether the stand can hold the correction: one that keeps magnitude and sign apart has no
    // magnitude for the most negative long.
    static bool StandHoldsParfocal(bool signedOnStand, std::int32_t correction) {
        return signedOnStand || correction != std::numeric_limits<std::int32_t>::min();
    }
    bool ReadParfocalActivation(bool& on) override;
    bool WriteParfocalActivation(bool on) override;

    std::int32_t ReadSalesObjectiveCount() override;
    bool ReturnSalesObjectiveByIndex(platform::ComPtr<CSalesObjectivOle>& favourite,
                                     std::int32_t index) override;
    bool AddSalesObjectiveByPotentialID(const std::string& id) override;
    bool DeleteSalesObjectiveByPotentialID(const std::string& id) override;

    // The change the worker runs, on the caller's thread.
    bool ChangeNow(std::int32_t target);
    bool IsSettled() const { return m_settled.load(); }
    bool IsWorkerRunning();
    CCmdRevolverStativF* GetCommandSet() const { return m_command.get(); }

protected:
    void ReleaseCommandSet() override;

private:
    // Builds the objectives and favourites; false when an objective sits beyond "Positions".
    bool buildLists();
    void deleteLists();
    void positionNotification();
    void workerLoop(platform::StopToken& stop);
    bool change(std::int32_t target, platform::StopToken& stop);
    // Turns to the position now (the worker's change and the boot): SelectObjectiv without
    // touching a request waiting for the worker.
    bool selectPosition(std::int32_t position);
    // Sleeps 100 ms, then polls `busy` every 100 ms, 50 times at most, keeping the revolver
    // unsettled; true when it became idle.
    bool waitWhile(platform::StopToken& stop, auto busy);
    bool startWorker();
    void stopWorker(std::int64_t timeoutMs);
    bool moveFocus(bool work, platform::StopToken& stop);
    // Looks the focus up until it exists (user-interface thread) and keeps it.
    void findFocus();
    struct FocusHandle {
        platform::ComPtr<CKyrObject> object;
        IRevolverFocus* focus = nullptr;
    };
    FocusHandle focusHandle();
    CFirmwareParametersColl* findParameter(const char* format, std::int32_t position);
    std::int32_t* focusStepEntry(std::int32_t position);
    // A simulated stand forgets the focus step factors it was given when the program ends: they
    // are kept in the "Focus Speed" of the positions' rows of "Available Objective Lenses", as a
    // stand keeps them in its firmware, and handed back to it at boot. A real stand's are never
    // written there, nor replaced.
    void restoreStoredFocusSteps();
    void storeFocusStep(std::int32_t position, std::int32_t factor);
    // Whether the positions' rows have their "Focus Speed": an offline database made before
    // they kept one gets the column.
    bool positionRowsHoldFocusSpeed();
    std::int32_t* parfocalEntry(std::int32_t position);

    platform::Clock& m_clock;
    platform::ComPtr<CCmdRevolverStativF> m_command;
    std::atomic<bool> m_useLoadPosition{false};

    TurretChildren<CObjectiveOle> m_objectives;
    std::mutex m_listMutex; // guards m_favourites
    std::vector<platform::ComPtr<CSalesObjectivOle>> m_favourites;

    std::atomic<std::int32_t> m_position{0};
    std::atomic<std::int32_t> m_targetPosition{0};
    std::atomic<std::int32_t> m_pendingPosition{-1};
    std::atomic<bool> m_settled{true};
    std::atomic<bool> m_changing{false};

    std::mutex m_focusMutex;
    platform::ComPtr<CKyrObject> m_focusObject;
    IRevolverFocus* m_focus = nullptr;
    platform::ComPtr<CKyrObject> m_parameter;

    std::array<std::int32_t, kCachedPositions> m_focusSteps;
    std::array<std::int32_t, kCachedPositions> m_parfocal;

    std::mutex m_workerMutex;
    platform::WorkerThread m_worker{"objective revolver"};
};

} // namespace mavik
