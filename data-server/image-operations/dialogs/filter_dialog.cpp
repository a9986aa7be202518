// The filter dialog's rules: the filter list and its selection, the controls each selection
// offers, what is painted where no edit shows the kernel, the kernel files saved and removed, and
// the filter run in place or as a preview.
#include <data-server/image-operations/dialogs/filter_dialog.h>

#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/kernel_file.h>
#include <data-server/image-operations/parameter_persistence.h>

#include <data-server/core/safe_string.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace ostra {

namespace {

// Keeps one parameter block, Filter, in step with the chosen list entry and derives from both what
// the window shows. Select() is the centre: the list refill, which also follows an added or
// removed kernel file, ends in it, and it turns the entry into a kernel kind or a file's kernel
// and then refreshes the preview. Control(), PaintedKernel() and PaintedValues() only read that
// state. Before the session runs the filter, the scan type sets the orientation, and a preview
// also sets the channel, plane and time. The selection outlives the dialog in the profile: read on
// construction, written on destruction.
constexpr const char* kSelectionSection = "FilterDialog";
constexpr const char* kSelectionKey = "Selection";
// Must equal kBuiltIn.size(): FillFilterList() and Select() use the size, SelectedFile() uses this
// constant, and the controls compare Selection with the literals 1 to 3.
constexpr std::int32_t kFirstFileEntry = 4;

std::int32_t ScanTypeOf(CRecordingDocument& document) {
    const CImageContainer* image = document.GetImageContainer();
    return image != nullptr ? image->m_scanType : 0;
}

// Which ring of the 7 x 7 grid a cell lies in: 0 the centre 3 x 3, 1 the 5 x 5 ring, 2 the outer.
std::int32_t RingOf(std::int32_t row, std::int32_t column) {
    // The larger of the row and column distances from the centre cell (3, 3) gives square rings.
    // Cell (1, 4) has distances 2 and 1, so it lies in ring 1; distances 0 and 1 both count as
    // ring 0.
    const std::int32_t distance = std::max(std::abs(row - 3), std::abs(column - 3));
    return distance <= 1 ? 0 : distance - 1;
}

// The cells of a kernel of the given sizes and coefficients, blank outside its centred window.
std::array<CFilterDialog::PaintedPlace, 49> KernelPlaces(const FilterParameters& kernel) {
    std::array<CFilterDialog::PaintedPlace, 49> places{};
    // Centres the window: size 5 starts at (7 - 5) / 2 = 1 and covers rows 1 to 5. Rows and
    // columns are handled apart, so a kernel need not be square.
    const std::int32_t firstRow = (kKernelSide - kernel.KernelSizeY) / 2;
    const std::int32_t firstColumn = (kKernelSide - kernel.KernelSizeX) / 2;
    for (std::int32_t r = 0; r < kKernelSide; ++r)
        for (std::int32_t c = 0; c < kKernelSide; ++c) {
            const bool inside = r >= firstRow && r < firstRow + kernel.KernelSizeY &&
                                c >= firstColumn && c < firstColumn + kernel.KernelSizeX;
            // The coefficient is asked for by its place in the whole grid, not in the window.
            // Cells outside stay empty optionals, which differ from a coefficient of 0.
            if (inside)
                places[std::size_t(r * kKernelSide + c)] = kernel.GetCoefficient(r, c);
        }
    return places;
}

} // namespace

CFilterDialog::CFilterDialog(ParameterProfile& profile)
    : CCalculationDialog(kModelessTemplate, kModalTemplate, std::make_unique<CImageSourceList>()),
      m_profile(profile) {
    HasFirstSource = true;
    LoadParameters(Filter, profile);
    // The upper limit is left open because the number of kernel files is not known until the
    // folders are read; FillFilterList() checks it then.
    Selection = profile.GetLong(kSelectionSection, kSelectionKey, kLowpassEntry, 0,
                                std::numeric_limits<std::int32_t>::max());
}

CFilterDialog::~CFilterDialog() {
    (void)m_profile.WriteLong(kSelectionSection, kSelectionKey, Selection);
}

void CFilterDialog::FillFilterList() {
    // Replaces the whole vector, so a pointer obtained from SelectedFile() before this line must
    // not be used after it.
    KernelList = ReadKernelDirectory();
    const auto last = static_cast<std::int32_t>(kBuiltIn.size() + KernelList.size()) - 1;
    // With two files the last index is 4 + 2 - 1 = 5, so a remembered 6 falls back to Lowpass.
    if (Selection > last)
        Selection = kLowpassEntry;
    // Run even when the index is unchanged, because the same index may now name another file whose
    // kernel has to reach Filter.
    Select(Selection);
}

std::vector<CFilterDialog::ListItem> CFilterDialog::FilterListItems() const {
    std::vector<ListItem> items;
    // Built-in entries come first and in table order, since Selection is used both as the list
    // position and as the index into kBuiltIn.
    for (const BuiltInEntry& entry : kBuiltIn)
        items.push_back({entry.text, entry.stringId});
    for (const FilterParameters& file : KernelList)
        items.push_back({file.KernelName.data(), 0});
    return items;
}

const FilterParameters* CFilterDialog::SelectedFile() const {
    const std::int32_t n = Selection - kFirstFileEntry;
    // The sign is tested before the cast: Selection 1 gives n = -3, which would turn into a huge
    // unsigned index.
    return n >= 0 && std::size_t(n) < KernelList.size() ? &KernelList[std::size_t(n)] : nullptr;
}

void CFilterDialog::Select(std::int32_t index) {
    Selection = std::max(index, 0);
    if (std::size_t(Selection) < kBuiltIn.size()) {
        // Only the kind changes for a built-in entry; the sizes, coefficients, factor, divisor and
        // offset in Filter stay as they were.
        Filter.FilterKernelKind = kBuiltIn[std::size_t(Selection)].kind;
    } else if (const FilterParameters* file = SelectedFile()) {
        // Not reset for built-in entries; Control() hides the check box for them, so an old value
        // is not seen.
        FileSubtractChecked = file->Subtract != 0;
        (void)Filter.SelectFileKernel(file);
    }
    UpdatePreview();
}

void CFilterDialog::SetKernelSize(std::int32_t size) {
    Filter.KernelSizeX = Filter.KernelSizeY = size;
    UpdatePreview();
}

void CFilterDialog::SetSubtract(bool on) {
    Filter.Subtract = on ? 1 : 0;
    UpdatePreview();
}

bool CFilterDialog::IsEditable() const {
    // The kind alone is not enough: a selected kernel file is shown painted, not in edits, so
    // entries from 4 on are ruled out first.
    return Selection <= 3 &&
           (Filter.FilterKernelKind == kKernelUser || Filter.FilterKernelKind == kKernelFile);
}

CFilterDialog::ControlState CFilterDialog::Control(unsigned id) const {
    const bool editable = IsEditable();
    const auto both = [](bool on) { return ControlState{on, on}; };
    // The 49 cell ids are consecutive, row by row. Id 9310 is cell 9, that is row 1, column 2,
    // which lies in ring 1 and is offered from size 5 on.
    if (id >= kFirstCell && id < kFirstCell + 49) {
        const auto cell = static_cast<std::int32_t>(id - kFirstCell);
        switch (RingOf(cell / kKernelSide, cell % kKernelSide)) {
        case 0:
            return both(editable);
        case 1:
            return both(editable && Filter.KernelSizeX > 4);
        default:
            return both(editable && Filter.KernelSizeX > 6);
        }
    }
    const auto among = [id](const auto& ids) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    if (id == kKernelGroup || id == kSubtractCheck || among(kValueEdits) || among(kValueSpins))
        return both(editable);
    // The labels are needed wherever values appear, in edits for the user kernel or painted for
    // Lowpass, Sharpness and files. Median has neither, so they are hidden.
    if (among(kValueLabels))
        return both(editable || Selection == 1 || Selection == 2 || Selection > 3);
    if (id == kSharpnessLabel || id == kSharpnessEdit || id == kSharpnessSpin)
        return both(Filter.FilterKernelKind == kKernelSharpness);
    if (id == kSizeLabel || among(kSizeRadios))
        return both(Selection < 3);
    // Never enabled: it only displays the Subtract state of the selected file.
    if (id == kFileSubtractCheck)
        return {Selection > 3, false};
    if (id == kRemove)
        return {true, Selection > 3};
    if (id == kAddToList)
        return {true, Selection == 0};
    // Ids without a rule, such as the filter list itself, get the defaults: shown and enabled.
    return {};
}

std::array<CFilterDialog::PaintedPlace, 49> CFilterDialog::PaintedKernel() const {
    if (Selection == 1 || Selection == 2) {
        // The built-in kernel of the size, without the sharpness divisor's extra weight.
        FilterParameters builtIn = Filter;
        builtIn.FilterKernelKind = kBuiltIn[std::size_t(Selection)].kind;
        // Set on the copy only, so the divisor the user chose still applies when the filter runs.
        builtIn.SharpnessDivisor = 1;
        return KernelPlaces(builtIn);
    }
    if (const FilterParameters* file = SelectedFile()) {
        FilterParameters kernel = *file;
        // The copy is marked as a user kernel before its cells are read; the entry in KernelList
        // keeps its own kind.
        kernel.FilterKernelKind = kKernelUser;
        return KernelPlaces(kernel);
    }
    return {};
}

std::array<CFilterDialog::PaintedPlace, 3> CFilterDialog::PaintedValues() const {
    if (Selection == 1 || Selection == 2)
        return {Filter.Factor, Filter.Divisor, Filter.Offset};
    if (const FilterParameters* file = SelectedFile())
        return {file->Factor, file->Divisor, file->Offset};
    return {};
}

bool CFilterDialog::AddToList(std::string_view name) {
    CSafeString path;
    bool written = false;
    if (MakeKernelFileName(path, name)) {
        // At most 99 bytes of the name, never cut inside a character.
        std::size_t length = std::min(name.size(), Filter.KernelName.size() - 1);
        // For a longer name, length starts at 99 and steps back while the first byte left out is a
        // UTF-8 continuation byte (10xxxxxx). The test against name.size() keeps the index valid
        // when the whole name fits.
        while (length > 0 && length < name.size() &&
               (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
        // Clearing first removes the tail of a longer earlier name and leaves a terminating zero
        // after the copied bytes.
        Filter.KernelName.fill('\0');
        std::memcpy(Filter.KernelName.data(), name.data(), length);
        written = Filter.WriteKernelFile(path.GetString(), false);
    }
    // Refilled on failure too, so the list follows the folders in either case.
    FillFilterList();
    return written;
}

bool CFilterDialog::RemoveSelected() {
    const FilterParameters* file = SelectedFile();
    if (file == nullptr || file->KernelPath[0] == '\0')
        return false;
    std::error_code error;
    // The error_code overload reports a failure without throwing. The file pointer aims into
    // KernelList and is last used here, before the refill replaces that vector.
    std::filesystem::remove(std::filesystem::path(file->KernelPath.data()), error);
    FillFilterList();
    return true;
}

void CFilterDialog::SaveParameters() {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    ostra::SaveParameters(Filter, m_profile);
}

CRecordingDocument* CFilterDialog::StartOperation() {
    // IsRecording() comes before the pointer is followed; without a session, a recording or its
    // images there is nothing to run.
    if (Session() == nullptr || !IsRecording(Target.SourceDocument) ||
        Target.SourceDocument->GetImageContainer() == nullptr)
        return nullptr;
    const std::int32_t scanType = ScanTypeOf(*Target.SourceDocument);
    Filter.FilterOrientation = scanType == 1 || scanType == 8 ? 1 : 0;
    return Session()->RunFilter(Target, Filter);
}

CRecordingDocument* CFilterDialog::ComputePreview(ImageOperationTarget& target) {
    if (Session() == nullptr || !IsRecording(target.SourceDocument) ||
        target.SourceDocument->GetImageContainer() == nullptr)
        return nullptr;
    const std::int32_t scanType = ScanTypeOf(*target.SourceDocument);
    // Taken from the target passed in, not from the member Target; PrepareTarget() sets the
    // channel again for the real run.
    Filter.Channel = target.SourceChannel;
    Filter.FilterOrientation =
        scanType == 1 || scanType == 4 || scanType == 8 || scanType == 9 ? 1 : 0;
    // The dialog counts planes and times from 1, the block from 0: PreviewZ 5 becomes plane 4.
    Filter.PreviewPlane = PreviewZ - 1;
    Filter.PreviewStack = PreviewTime - 1;
    return Session()->RunFilter(target, Filter);
}

void CFilterDialog::PrepareTarget() {
    Target.DestinationMode = 0;
    // Source and destination are the same recording, which makes the filter work in place. Only
    // the destination channel is limited to kLastChannel; Filter.Channel keeps the source channel.
    Target.DestinationDocument = Target.SourceDocument;
    Target.DestinationChannel = std::min(Target.SourceChannel, kLastChannel);
    Filter.Channel = Target.SourceChannel;
}

} // namespace ostra
