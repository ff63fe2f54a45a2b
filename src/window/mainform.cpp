#include "window/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include "canvas/canvas.h"
#include "document/design.h"
#include "document/designfile.h"
#include "document/designunits.h"
#include "document/fields.h"
#include "document/grids.h"
#include "document/model.h"
#include "document/paste.h"
#include "views/drawingview.h"
#include "views/outputview.h"
#include "window/aboutform.h"
#include "window/builderwindowimp.h"
#include "window/dialogs.h"
#include "window/editbanner.h"
#include "window/plancasechooser.h"
#include "window/reportmarks.h"
#include "window/scrollcanvas.h"
#include "window/userguide.h"
#include "window/verdictbanner.h"

namespace {

constexpr const char* kDesignFilter =
    QT_TRANSLATE_NOOP("TMainForm", "Orvane designs (*.orvane);;All files (*)");

std::size_t Index(TField field)
{
    return static_cast<std::size_t>(field);
}
std::size_t Index(TGrid grid)
{
    return static_cast<std::size_t>(grid);
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The grids a click edits and a paste fills: the load cases and the surveyed pile coordinates.
constexpr TGrid kClickEditGrids[] = {TGrid::FactoredLoads, TGrid::ReducedEQLoads,
                                     TGrid::PlasticLoads, TGrid::PileCoordinates};

// The pile source list: the index of each choice.
constexpr int kPilesFromRows = 0;
constexpr int kPilesFromCoordinates = 1;

// A column the model writes and the user only reads: no editor opens on it, and it is shaded as
// the headings are.
class TReadOnlyColumnDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.brush(QPalette::Window);
    }
};

} // namespace

TMainForm::TMainForm(std::unique_ptr<TDialogs> dialogsIn, QWidget* parent)
    : QMainWindow(parent), dialogs(std::move(dialogsIn))
{
    if (!dialogs) {
        dialogs = std::make_unique<TDesktopDialogs>(this);
    }
    setWindowTitle(tr("Orvane"));
    // The first start fills most of a laptop's screen; later starts restore the last window.
    resize(1200, 800);

    undoStack = new QUndoStack(this);
    CreateMenus();
    // The input pane and the views share the width as the user drags their splitter.
    mainSplitter = new QSplitter(Qt::Horizontal, this);
    mainSplitter->setObjectName("mainSplitter");
    mainSplitter->setChildrenCollapsible(false);
    mainSplitter->addWidget(CreateFields());
    mainSplitter->addWidget(CreateViewPages());
    mainSplitter->setStretchFactor(0, 0);
    mainSplitter->setStretchFactor(1, 1);
    mainSplitter->setSizes({400, 800});
    mainSplitter->setContentsMargins(2, 2, 2, 2);
    setCentralWidget(mainSplitter);
    CreateStatusBar();
    aboutForm = new TAboutForm(this);
    CreateModel();
    ConnectEvents();
    RestoreWindowSettings();
}

// The model goes first: views and canvas must not be asked to draw while it is torn down.
TMainForm::~TMainForm()
{
    model.reset();
    builderWindow.reset();
    drawingView.reset();
    outputView.reset();
}

// ---- Layout ----

void TMainForm::AddFields(QGridLayout* layout, int row, TFieldGroup group)
{
    for (TField field : kReadingOrder) {
        const TFieldRule& rule = RuleOf(field);
        if (rule.group != group) {
            continue;
        }
        auto* edit = new QLineEdit;
        edit->setObjectName(QString(rule.key) + "Edit");
        edit->installEventFilter(this);
        // The frame of an invalid or unusual field is drawn from its palette.
        edit->setAutoFillBackground(true);
        auto* label = new QLabel(rule.label);
        label->setObjectName(QString(rule.key) + "Label");
        layout->addWidget(label, row, 0);
        layout->addWidget(edit, row, 1);
        // The model writes the unit, from its unit system.
        unitLabels[Index(field)] = new QLabel;
        layout->addWidget(unitLabels[Index(field)], row, 2);
        edits[Index(field)] = edit;
        ++row;
    }
}

namespace {

QGroupBox* Group(const QString& title, QGridLayout*& layout)
{
    auto* group = new QGroupBox(title);
    layout = new QGridLayout(group);
    layout->setColumnStretch(1, 1);
    return group;
}

// The pile type: piles are described by their own fields only.
QComboBox* UserDefinedList()
{
    auto* list = new QComboBox;
    list->addItem(QObject::tr("User Defined"));
    return list;
}

QComboBox* NewShapeList()
{
    auto* list = new QComboBox;
    list->setObjectName("ShapeList");
    for (const TColumnShapeRule& rule : kColumnShapes) {
        list->addItem(QObject::tr(rule.label), static_cast<int>(rule.shape));
    }
    list->setToolTip(QObject::tr("Rectangular: the area is width x length. Round: the width is "
                                 "the diameter, and the checks use the square of the same area. "
                                 "User Defined: width, length and area as typed."));
    return list;
}

QScrollArea* ScrollingPage(QWidget* content)
{
    auto* page = new QScrollArea;
    page->setWidget(content);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return page;
}

} // namespace

QWidget* TMainForm::CreateFields()
{
    auto* pages = new QTabWidget;
    pages->setObjectName("inputPages");
    inputPages = pages;
    pages->setMinimumWidth(280);
    pages->addTab(CreateFootingPage(), tr("Footing"));
    pages->addTab(CreatePilesPage(), tr("Piles"));
    pages->addTab(CreateLoadingPage(), tr("Loading"));
    pages->addTab(CreateProjectPage(), tr("Project"));
    pages->setCurrentIndex(0);

    auto* strip = new QWidget;
    strip->setFixedHeight(40);
    auto* stripLayout = new QHBoxLayout(strip);
    progressBar = new QProgressBar;
    progressBar->setRange(0, 100);
    autoUpdateBox = new QCheckBox(tr("AutoUpdate"));
    autoUpdateBox->setChecked(true);
    updateButton = new QPushButton(tr("Update"));
    stripLayout->addWidget(progressBar, 1);
    stripLayout->addWidget(autoUpdateBox);
    stripLayout->addWidget(updateButton);

    auto* left = new QWidget;
    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip);
    layout->addWidget(pages, 1);
    return left;
}

QWidget* TMainForm::CreateFootingPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    QGridLayout* g = nullptr;

    QGroupBox* material = Group(tr("Structural Material"), g);
    AddFields(g, 0, TFieldGroup::Material);
    layout->addWidget(material);

    QGroupBox* column = Group(tr("Column"), g);
    g->addWidget(new QLabel(tr("Shape")), 0, 0);
    columnShapeList = NewShapeList();
    g->addWidget(columnShapeList, 0, 1, 1, 2);
    AddFields(g, 1, TFieldGroup::Column);
    layout->addWidget(column);

    QGroupBox* cap = Group(tr("Pile Cap Dimension"), g);
    AddFields(g, 0, TFieldGroup::PileCap);
    layout->addWidget(cap);

    QGroupBox* soil = Group(tr("Soil"), g);
    AddFields(g, 0, TFieldGroup::Soil);
    layout->addWidget(soil);
    layout->addStretch(1);
    return ScrollingPage(content);
}

QWidget* TMainForm::CreatePilesPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    QGridLayout* g = nullptr;

    QGroupBox* piles = Group(tr("Piles"), g);
    g->addWidget(new QLabel(tr("Type")), 0, 0);
    g->addWidget(UserDefinedList(), 0, 1, 1, 2);
    AddFields(g, 1, TFieldGroup::Piles);
    layout->addWidget(piles);

    QGroupBox* service = Group(tr("Service-Pile Capacity"), g);
    AddFields(g, 0, TFieldGroup::ServiceCapacity);
    layout->addWidget(service);

    QGroupBox* ultimate = Group(tr("Ultimate-Pile Capacity"), g);
    AddFields(g, 0, TFieldGroup::UltimateCapacity);
    layout->addWidget(ultimate);

    // The piles stand either in rows of the layout table or where the coordinates table puts
    // them; only the table in use can be edited.
    auto* source = new QWidget;
    auto* sourceLayout = new QHBoxLayout(source);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->addWidget(new QLabel(tr("Piles from")));
    pileSourceList = new QComboBox;
    pileSourceList->setObjectName("pileSourceList");
    pileSourceList->insertItem(kPilesFromRows, tr("Layout from rows"));
    pileSourceList->insertItem(kPilesFromCoordinates, tr("Coordinates"));
    sourceLayout->addWidget(pileSourceList, 1);
    layout->addWidget(source);

    layout->addWidget(new QLabel(RuleOf(TGrid::PileLayout).title));
    symmetricBox = new QCheckBox(tr("Symmetric About X-X"));
    symmetricBox->setChecked(true);
    // As wide as its text: the box is clicked where it is read.
    layout->addWidget(symmetricBox, 0, Qt::AlignLeft);
    QTableWidget* grid = CreateGrid(TGrid::PileLayout);
    grid->setMinimumHeight(220);
    FitColumns(grid);
    grid->viewport()->installEventFilter(this);
    layout->addWidget(grid);

    layout->addWidget(new QLabel(RuleOf(TGrid::PileCoordinates).title));
    QTableWidget* coordinates = CreateGrid(TGrid::PileCoordinates);
    coordinates->setMinimumHeight(240);
    // "No." numbers the piles the model read; it is no input, and it stands where the row
    // numbers would. Its few digits need little room, and the four coordinates share the rest
    // of the page's width, so that all five columns stay in view with their headings whole.
    coordinates->setItemDelegateForColumn(0, new TReadOnlyColumnDelegate(coordinates));
    coordinates->verticalHeader()->hide();
    QHeaderView* columns = coordinates->horizontalHeader();
    columns->setMinimumSectionSize(30);
    // A bold heading over the current cell would no longer fit its column.
    columns->setHighlightSections(false);
    coordinates->setColumnWidth(0, 36);
    for (int c = 1; c < coordinates->columnCount(); ++c) {
        columns->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    coordinates->viewport()->installEventFilter(this);
    layout->addWidget(coordinates);
    layout->addStretch(1);
    ShowPileSource();
    return ScrollingPage(content);
}

QWidget* TMainForm::CreateLoadingPage()
{
    // The three tables share the page's height, as the user drags the splitters between them.
    loadSplitter = new QSplitter(Qt::Vertical);
    loadSplitter->setObjectName("loadSplitter");
    loadSplitter->setChildrenCollapsible(false);
    for (int section = 0; section < 3; ++section) {
        auto* sectionWidget = new QWidget;
        auto* sectionLayout = new QVBoxLayout(sectionWidget);
        sectionLayout->setContentsMargins(0, 0, 0, 0);
        sectionLayout->setSpacing(0);
        auto* header = new QFrame;
        header->setFixedHeight(36);
        header->setFrameShape(QFrame::StyledPanel);
        auto* headerLayout = new QHBoxLayout(header);
        headerLayout->addWidget(new QLabel(RuleOf(kLoadGrids[section]).title), 1);
        collapseButtons[section] = new QPushButton("-");
        expandButtons[section] = new QPushButton("+");
        for (QPushButton* button : {collapseButtons[section], expandButtons[section]}) {
            button->setFixedSize(24, 24);
            headerLayout->addWidget(button);
        }
        sectionLayout->addWidget(header);

        auto* panel = new QWidget;
        panel->setMinimumHeight(100);
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        QTableWidget* grid = CreateGrid(kLoadGrids[section]);
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
        FitColumns(grid);
        panelLayout->addWidget(grid);
        loadPanels[section] = panel;
        sectionLayout->addWidget(panel, 1);
        loadSplitter->addWidget(sectionWidget);
    }

    gridMenu = new QMenu(this);
    const auto addCommand = [this](const QString& text, auto command) {
        QAction* action = gridMenu->addAction(text);
        connect(action, &QAction::triggered, this,
                [this, command] { Guarded([this, command] { command(gridMenuSource); }); });
        return action;
    };
    addCommand(tr("Cu&t\tCtrl+X"), [this](TGrid grid) {
        QApplication::clipboard()->setText(Sheet(grid)->SelectionText());
        ClearSelectedCells(grid);
    });
    addCommand(tr("&Copy\tCtrl+C"), [this](TGrid grid) {
        QApplication::clipboard()->setText(Sheet(grid)->SelectionText());
    });
    addCommand(tr("&Paste\tCtrl+V"), [this](TGrid grid) { PasteClipboardInto(grid); });
    addCommand(tr("&Delete\tDel"), [this](TGrid grid) { ClearSelectedCells(grid); });
    gridMenu->addSeparator();
    addCommand(tr("&Insert Row\tCtrl++"), [this](TGrid grid) { InsertRow(grid); });
    addCommand(tr("Delete &Row\tCtrl+-"), [this](TGrid grid) { DeleteRows(grid); });
    gridMenu->addSeparator();
    addCommand(tr("Select &All\tCtrl+A"), [this](TGrid grid) { Grid(grid)->selectAll(); });
    return loadSplitter;
}

QWidget* TMainForm::CreateProjectPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    QGridLayout* g = nullptr;

    QGroupBox* project = Group(tr("Project Data"), g);
    const char* const labels[] = {QT_TR_NOOP("Project"), QT_TR_NOOP("Structure"),
                                  QT_TR_NOOP("Designer"), QT_TR_NOOP("Checker")};
    const char* const names[] = {"projectEdit", "structureEdit", "designerEdit", "checkerEdit"};
    for (std::size_t line = 0; line < projectEdits.size(); ++line) {
        projectEdits[line] = new QLineEdit;
        projectEdits[line]->setObjectName(names[line]);
        g->addWidget(new QLabel(tr(labels[line])), static_cast<int>(line), 0);
        g->addWidget(projectEdits[line], static_cast<int>(line), 1);
    }
    projectEdits[1]->setPlaceholderText(tr("Pier 3"));
    layout->addWidget(project);

    layout->addWidget(new QLabel(tr("Notes")));
    notesEdit = new QPlainTextEdit;
    notesEdit->setObjectName("notesEdit");
    // Tab moves on through the page as in every other field; Enter starts a new line.
    notesEdit->setTabChangesFocus(true);
    layout->addWidget(notesEdit, 1);
    return ScrollingPage(content);
}

QTableWidget* TMainForm::CreateGrid(TGrid grid)
{
    const TGridRule& rule = RuleOf(grid);
    // The heading row is the table's header, not one of its rows.
    auto* table = new TSheetTable(rule.rowCount - 1, rule.columnCount);
    table->setObjectName(QString(rule.key) + "Table");
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setTabKeyNavigation(true);
    grids[Index(grid)] = table;
    for (int c = 0; c < rule.columnCount; ++c) {
        const TGridColumn& column = rule.columns[static_cast<std::size_t>(c)];
        SetCell(grid, c, 0, GridHeading(grid, c, TInputUnits()));
        if (column.widthPx > 0) {
            table->setColumnWidth(c, column.widthPx);
        }
    }
    return table;
}

QWidget* TMainForm::CreateViewPages()
{
    auto* pages = new QTabWidget;
    viewPages = pages;

    auto* drawingPage = new QWidget;
    auto* drawingLayout = new QVBoxLayout(drawingPage);
    drawingLayout->setContentsMargins(0, 0, 0, 0);
    // The load case whose reactions the plan shows, above the plan, as tall as its controls.
    planCaseChooser = new TPlanCaseChooser;
    planCaseChooser->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    drawingLayout->addWidget(planCaseChooser);
    scrollCanvas = new realscroll::TScrollCanvas;
    scrollCanvas->setObjectName("DrawingPanel");
    drawingLayout->addWidget(scrollCanvas, 1);
    pages->addTab(drawingPage, tr("Drawing"));

    auto* outputPage = new QWidget;
    auto* outputLayout = new QVBoxLayout(outputPage);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    // A plain text view lays out thousands of report lines far faster than a rich text one.
    output = new QPlainTextEdit;
    output->setObjectName("OutputRichEdit");
    output->setReadOnly(true);
    output->setLineWrapMode(QPlainTextEdit::NoWrap);
    output->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The report's columns line up only in a fixed-pitch font.
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(12);
    }
    output->setFont(font);
    outputLayout->addWidget(output, 1);
    pages->addTab(outputPage, tr("Output"));
    pages->setCurrentIndex(0);

    // The verdict stands above both pages: the answer first, whichever page is in front.
    verdictBanner = new TVerdictBanner;
    auto* views = new QWidget;
    auto* viewsLayout = new QVBoxLayout(views);
    viewsLayout->setContentsMargins(0, 0, 0, 0);
    viewsLayout->setSpacing(2);
    viewsLayout->addWidget(verdictBanner);
    viewsLayout->addWidget(pages, 1);
    editBanner = new TEditBanner(pages);
    // While an edit is pending the last results stay in view, dimmed.
    new TDimOverlay(scrollCanvas);
    new TDimOverlay(output);
    return views;
}

void TMainForm::CreateMenus()
{
    struct Item {
        const char* name;
        const char* text;
        QKeySequence shortcut;
        const char* hint;
    };
    const auto add = [this](QMenu* menu, QToolBar* bar, const Item& item) {
        auto* action = new QAction(tr(item.text), this);
        action->setObjectName(item.name);
        action->setShortcut(item.shortcut);
        // "Short|Long": the short text is the tool tip, the long one the status bar's tip.
        const QStringList hint = tr(item.hint).split('|');
        action->setToolTip(hint.front());
        action->setStatusTip(hint.back());
        menu->addAction(action);
        if (bar != nullptr) {
            bar->addAction(action);
        }
        return action;
    };

    auto* toolBar = addToolBar(tr("Tools"));
    toolBar->hide();

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setToolTip(tr("File related commands"));
    QAction* newAction = add(file, toolBar,
                             {"New", QT_TR_NOOP("&New"), QKeySequence(QKeySequence::New),
                              QT_TR_NOOP("New|Start a new design from the start-up design")});
    QAction* openAction = add(file, toolBar,
                              {"Open", QT_TR_NOOP("&Open..."), QKeySequence(QKeySequence::Open),
                               QT_TR_NOOP("Open|Open a design file")});
    recentMenu = file->addMenu(tr("Open &Recent"));
    recentMenu->setObjectName("RecentMenu");
    connect(recentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    FillRecentMenu();
    QAction* saveAction = add(file, toolBar,
                              {"Save", QT_TR_NOOP("&Save"), QKeySequence(QKeySequence::Save),
                               QT_TR_NOOP("Save|Save the design to its file")});
    QAction* saveAsAction =
        add(file, nullptr,
            {"SaveAs", QT_TR_NOOP("Save &As..."), QKeySequence(QKeySequence::SaveAs),
             QT_TR_NOOP("Save As|Save the design under another name")});
    QAction* exportPlanAction = add(file, nullptr,
                                    {"ExportPlan", QT_TR_NOOP("Export &Plan..."), QKeySequence(),
                                     QT_TR_NOOP("Export Plan|Write the plan as PNG or SVG")});
    file->addSeparator();
    QAction* exportAction =
        add(file, nullptr,
            {"ExportReport", QT_TR_NOOP("&Export Report..."), QKeySequence("Ctrl+E"),
             QT_TR_NOOP("Export Report|Write the report as PDF or text")});
    QAction* printAction = add(file, nullptr,
                               {"Print", QT_TR_NOOP("&Print..."), QKeySequence(QKeySequence::Print),
                                QT_TR_NOOP("Print|Print the report, page for page as its PDF")});
    file->addSeparator();
    QAction* exitAction =
        add(file, nullptr,
            {"Exit", QT_TR_NOOP("E&xit"), QKeySequence(QKeySequence::Quit),
             QT_TR_NOOP("Exit|Close Orvane, asking first about unsaved changes")});
    toolBar->addSeparator();
    // F5 works wherever the focus is, as the Update button does.
    QAction* updateAction = new QAction(tr("Update"), this);
    updateAction->setObjectName("Update");
    updateAction->setShortcut(QKeySequence(Qt::Key_F5));
    updateAction->setShortcutContext(Qt::WindowShortcut);
    addAction(updateAction);
    connect(updateAction, &QAction::triggered, this, [this] { updateButton->click(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setToolTip(tr("Edit commands"));
    QAction* undo = undoStack->createUndoAction(this, tr("&Undo"));
    undo->setObjectName("Undo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack->createRedoAction(this, tr("&Redo"));
    redo->setObjectName("Redo");
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* cut = add(edit, toolBar,
                       {"Cut", QT_TR_NOOP("Cu&t"), QKeySequence("Ctrl+X"),
                        QT_TR_NOOP("Cut|Cuts the selection and puts it on the Clipboard")});
    QAction* copy = add(edit, toolBar,
                        {"Copy", QT_TR_NOOP("&Copy"), QKeySequence("Ctrl+C"),
                         QT_TR_NOOP("Copy|Copies the selection and puts it on the Clipboard")});
    QAction* paste = add(edit, toolBar,
                         {"Paste", QT_TR_NOOP("&Paste"), QKeySequence("Ctrl+V"),
                          QT_TR_NOOP("Paste|Inserts Clipboard contents")});
    edit->addSeparator();
    QAction* selectAll = add(edit, nullptr,
                             {"SelectAll", QT_TR_NOOP("Select &All"), QKeySequence::SelectAll,
                              QT_TR_NOOP("Select All|Selects the whole table, field or report")});

    // One View menu: the plan's Fit, then the unit system.
    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* fitPlan =
        add(view, nullptr,
            {"FitPlan", QT_TR_NOOP("&Fit Plan"), QKeySequence("Ctrl+0"),
             QT_TR_NOOP("Fit Plan|Shows the whole cap: undoes zooming and panning")});
    view->addSeparator();
    CreateUnitsMenu(view);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setToolTip(tr("Help topics"));
    QAction* guide =
        add(help, nullptr,
            {"UserGuide", QT_TR_NOOP("&User Guide"), QKeySequence(QKeySequence::HelpContents),
             QT_TR_NOOP("User Guide|Shows the user guide of this version of Orvane")});
    QAction* about = add(help, nullptr,
                         {"About", QT_TR_NOOP("&About..."), QKeySequence(),
                          QT_TR_NOOP("About|Shows the program's version and notice")});

    connect(newAction, &QAction::triggered, this, [this] { Guarded([this] { NewDesign(); }); });
    connect(openAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!ConfirmDiscard()) {
                return;
            }
            const QString path = dialogs->AskOpenFileName(tr("Open Design"), tr(kDesignFilter));
            if (!path.isEmpty()) {
                OpenDesign(path);
            }
        });
    });
    connect(saveAction, &QAction::triggered, this, [this] { Guarded([this] { SaveDesign(); }); });
    connect(saveAsAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            const QString path = dialogs->AskSaveFileName(
                tr("Save Design As"), SuggestedPath(".orvane"), tr(kDesignFilter));
            if (!path.isEmpty()) {
                SaveDesignAs(path);
            }
        });
    });
    connect(exportAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            QString filter;
            const QString path =
                dialogs->AskSaveFileName(tr("Export Report"), SuggestedPath(".pdf"),
                                         tr("PDF files (*.pdf);;Text files (*.txt)"), &filter);
            if (!path.isEmpty()) {
                ExportReport(WithFilterExtension(path, filter));
            }
        });
    });
    connect(printAction, &QAction::triggered, this, [this] { Guarded([this] { PrintReport(); }); });
    connect(exportPlanAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            QString filter;
            const QString path =
                dialogs->AskSaveFileName(tr("Export Plan"), SuggestedPath(".png"),
                                         tr("PNG images (*.png);;SVG drawings (*.svg)"), &filter);
            if (!path.isEmpty()) {
                ExportPlan(WithFilterExtension(path, filter));
            }
        });
    });
    connect(fitPlan, &QAction::triggered, this, [this] { scrollCanvas->Fit(); });
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    // The standard editing commands of whichever text field or table has the focus. A table
    // with the focus, or with a cell being edited, takes them as a spreadsheet does.
    const auto focusedGrid = [this]() -> std::optional<TGrid> {
        QWidget* focus = QApplication::focusWidget();
        for (std::size_t g = 0; g < kGridCount; ++g) {
            if (focus != nullptr && (focus == grids[g] || grids[g]->isAncestorOf(focus))) {
                return static_cast<TGrid>(g);
            }
        }
        return std::nullopt;
    };
    const auto focusedEdit = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    const auto focusedText = [] {
        return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    };
    connect(cut, &QAction::triggered, this, [this, focusedGrid, focusedEdit] {
        const std::optional<TGrid> grid = focusedGrid();
        if (grid && Sheet(*grid)->OpenEditor() == nullptr) {
            QApplication::clipboard()->setText(Sheet(*grid)->SelectionText());
            Guarded([this, grid] { ClearSelectedCells(*grid); });
        } else if (QLineEdit* edit = focusedEdit()) {
            edit->cut();
        }
    });
    connect(copy, &QAction::triggered, this, [this, focusedGrid, focusedEdit, focusedText] {
        const std::optional<TGrid> grid = focusedGrid();
        if (grid && Sheet(*grid)->OpenEditor() == nullptr) {
            QApplication::clipboard()->setText(Sheet(*grid)->SelectionText());
        } else if (QLineEdit* edit = focusedEdit()) {
            edit->copy();
        } else if (QPlainTextEdit* text = focusedText()) {
            text->copy();
        }
    });
    // In a table, Paste fills the table from its current cell, even from an open cell editor
    // when the clipboard holds more than one cell.
    connect(paste, &QAction::triggered, this, [this, focusedGrid, focusedEdit] {
        if (const std::optional<TGrid> grid = focusedGrid()) {
            Guarded([this, grid] { PasteClipboardInto(*grid); });
        } else if (QLineEdit* edit = focusedEdit()) {
            edit->paste();
        }
    });
    connect(selectAll, &QAction::triggered, this, [this, focusedGrid, focusedEdit, focusedText] {
        if (const std::optional<TGrid> grid = focusedGrid();
            grid && Sheet(*grid)->OpenEditor() == nullptr) {
            Grid(*grid)->selectAll();
        } else if (QLineEdit* edit = focusedEdit()) {
            edit->selectAll();
        } else if (QPlainTextEdit* text = focusedText()) {
            text->selectAll();
        }
    });
    connect(about, &QAction::triggered, this, [this] { aboutForm->exec(); });
    // One guide window, beside the design: not modal, raised when asked for again.
    connect(guide, &QAction::triggered, this, [this] {
        auto* window = findChild<TUserGuide*>();
        if (window == nullptr) {
            window = new TUserGuide(this);
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
}

void TMainForm::CreateStatusBar()
{
    constexpr int kWidths[] = {120, 120, 50};
    for (int i = 0; i < 3; ++i) {
        statusPanels[i] = new QLabel;
        statusPanels[i]->setFixedWidth(kWidths[i]);
        statusBar()->addWidget(statusPanels[i]);
    }
}

void TMainForm::CreateModel()
{
    model = std::make_unique<TModel>(this);
    // Numbers are typed with the user's decimal separator.
    const QString point = QLocale().decimalPoint();
    model->SetDecimalSeparator(point.size() == 1 && point[0].unicode() < 128
                                   ? static_cast<char>(point[0].unicode())
                                   : '.');
    builderWindow = std::make_unique<canvas::GBuilderWindow>(
        [this] { return std::make_unique<canvas::GBuilderWindowImp>(scrollCanvas); });
    drawingView = std::make_unique<TDrawingView>(this, builderWindow.get(), model.get());
    outputView = std::make_unique<TOutputView>(this, model.get());
    // The plan is drawn into the surface's image when the model notifies its views; a paint
    // only shows the image. A resize or scroll redraws it when the model allows it; otherwise
    // the surface keeps what the last notification left (blank, or the plan the Update button
    // drew).
    connect(scrollCanvas, &realscroll::TScrollCanvas::Reframed, this, [this] {
        if (model->MayUpdateViews() || model->HoldsLastResults()) {
            Guarded([this] { drawingView->Draw(); });
        }
    });
    connect(scrollCanvas, &realscroll::TScrollCanvas::Navigated, this, [this] {
        if (model->MayUpdateViews()) {
            Guarded([this] { drawingView->Draw(); });
        }
    });
    connect(scrollCanvas, &realscroll::TScrollCanvas::DMouseMove, this,
            [this](Qt::KeyboardModifiers, double x, double y) {
                drawingView->ShowCursorPosition(x, y);
            });
    model->AddView(drawingView.get());
    planCaseChooser->Attach(model.get(), drawingView.get());
    model->AddView(planCaseChooser);
    model->AddView(outputView.get());
    // The plan and the report keep the last results while an edit is pending; this view, last,
    // dims them and names the edit.
    model->SetHoldLastResults(true);
    editStateView = std::make_unique<TEditStateView>([this] { ShowEditState(); });
    model->AddView(editStateView.get());
    for (QPushButton* button : expandButtons) {
        button->hide();
    }
    lastSelectedRow.fill(1);
    Guarded([this] { model->LoadDefaults(); });
    ShowProject();
    MarkSaved();
    ResetUndo();
    UpdateTitle();
    UpdateExportAction();
}

void TMainForm::ConnectEvents()
{
    for (const TFieldRule& rule : FieldRules()) {
        const TField field = rule.field;
        QLineEdit* edit = Edit(field);
        connect(edit, &QLineEdit::textChanged, this, [this, field] { OnFieldChanged(field); });
        connect(edit, &QLineEdit::returnPressed, this, [this, field] { OnFieldCommitted(field); });
    }
    for (std::size_t g = 0; g < kGridCount; ++g) {
        const TGrid grid = static_cast<TGrid>(g);
        QTableWidget* table = grids[g];
        connect(table, &QTableWidget::currentCellChanged, this,
                [this, grid](int row, int, int, int) { OnGridCurrentCellChanged(grid, row); });
        connect(table, &QTableWidget::cellChanged, this,
                [this, grid](int row, int column) { OnGridItemChanged(grid, row, column); });
    }
    for (QLineEdit* edit : projectEdits) {
        connect(edit, &QLineEdit::textChanged, this, [this] { OnProjectChanged(); });
    }
    connect(notesEdit, &QPlainTextEdit::textChanged, this, [this] { OnProjectChanged(); });
    connect(symmetricBox, &QCheckBox::toggled, this, [this] { CheckSymmetric(); });
    connect(symmetricBox, &QCheckBox::clicked, this, [this](bool checked) {
        Guarded([this] { model->ReadPileLayout(true); });
        const auto show = [this](bool symmetric) {
            symmetricBox->setChecked(symmetric);
            model->ReadPileLayout(true);
        };
        PushUndoStep(
            tr("Symmetric About X-X"), [show, checked] { show(!checked); },
            [show, checked] { show(checked); });
        UpdateTitle();
    });
    for (std::size_t g = 0; g < kGridCount; ++g) {
        const TGrid grid = static_cast<TGrid>(g);
        TSheetTable* table = grids[g];
        connect(table, &TSheetTable::PasteRequested, this,
                [this, grid] { Guarded([this, grid] { PasteClipboardInto(grid); }); });
        connect(table, &TSheetTable::ClearRequested, this,
                [this, grid] { Guarded([this, grid] { ClearSelectedCells(grid); }); });
        connect(table, &TSheetTable::InsertRowRequested, this,
                [this, grid] { Guarded([this, grid] { InsertRow(grid); }); });
        connect(table, &TSheetTable::DeleteRowRequested, this,
                [this, grid] { Guarded([this, grid] { DeleteRows(grid); }); });
        connect(table, &TSheetTable::MenuRequested, this,
                [this, grid](const QPoint& where) { ShowGridMenu(grid, where); });
    }
    connect(Sheet(TGrid::PileLayout), &TSheetTable::EditSubmitted, this,
            [this] { CommitLayoutRow(); });
    connect(pileSourceList, &QComboBox::currentIndexChanged, this, [this] {
        ShowPileSource();
        CheckPileSource();
    });
    // Only the user's choice goes to the model; the model's own SetChecked is shown above.
    connect(pileSourceList, &QComboBox::activated, this, &TMainForm::OnPileSourceChosen);
    connect(columnShapeList, &QComboBox::activated, this, [this](int index) {
        const auto shape = static_cast<TColumnShape>(columnShapeList->itemData(index).toInt());
        Guarded([this, shape] { model->SetColumnShape(shape); });
        ShowColumnShape();
        CheckColumnShape();
        UpdateTitle();
    });
    connect(verdictBanner, &TVerdictBanner::clicked, this, &TMainForm::ShowFirstFailure);
    connect(autoUpdateBox, &QCheckBox::clicked, this,
            [this] { Guarded([this] { model->AutoUpdateClicked(); }); });
    connect(updateButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { model->ForceUpdate(); }); });
    for (int section = 0; section < 3; ++section) {
        connect(collapseButtons[section], &QPushButton::clicked, this,
                [this, section] { SetLoadSectionCollapsed(section, true); });
        connect(expandButtons[section], &QPushButton::clicked, this,
                [this, section] { SetLoadSectionCollapsed(section, false); });
    }
}

// ---- Events ----

void TMainForm::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        dialogs->ShowMessage(tr("Orvane"), QString::fromUtf8(error.what()), true);
    }
}

void TMainForm::OnFieldChanged(TField field)
{
    CheckField(field);
    pendingField = field;
    Guarded([this, field] { model->ValidateField(field, false); });
    UpdateTitle();
}

void TMainForm::OnFieldCommitted(TField field)
{
    const QString before = committedTexts[Index(field)];
    const QString after = Edit(field)->text();
    committedTexts[Index(field)] = after;
    if (pendingField == field) {
        pendingField.reset();
    }
    Guarded([this, field] { model->ValidateField(field, true); });
    if (before != after) {
        PushUndoStep(
            tr("Edit %1").arg(RuleOf(field).acceptedHint),
            [this, field, before] { ApplyFieldText(field, before); },
            [this, field, after] { ApplyFieldText(field, after); });
    }
    UpdateTitle();
}

void TMainForm::OnProjectChanged()
{
    CheckProject();
    Guarded([this] { model->SetProject(ProjectOnPage()); });
    UpdateTitle();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Z in a field undoes its typing while it is being typed, and the design's last step
    // once it is committed.
    if (event->type() == QEvent::ShortcutOverride && model) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            for (const TFieldRule& rule : FieldRules()) {
                if (watched == Edit(rule.field) && !IsModified(rule.field)) {
                    event->ignore();
                    return true;
                }
            }
        }
    }
    if (event->type() == QEvent::FocusOut && model && LeavesTheField(event)) {
        for (const TFieldRule& rule : FieldRules()) {
            // Leaving a field commits it when it was edited; the rebar yield field always.
            if (watched == Edit(rule.field) &&
                (IsModified(rule.field) || rule.field == TField::RebarYieldStrength)) {
                OnFieldCommitted(rule.field);
            }
        }
    }
    for (std::size_t g = 0; g < kGridCount; ++g) {
        // Events arrive while the window is still being built.
        QTableWidget* table = grids[g];
        if (table != nullptr && watched == table->viewport() &&
            GridMouse(static_cast<TGrid>(g), event)) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Opening a menu or switching to another window keeps the user in the field: only a real move
// of the focus (a click elsewhere, Tab, a shortcut) leaves it.
bool TMainForm::LeavesTheField(QEvent* event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
           reason != Qt::ActiveWindowFocusReason;
}

void TMainForm::CommitOpenCellEditor()
{
    // A cell editor hands its text to the grid when it loses the focus.
    QWidget* focus = QApplication::focusWidget();
    for (QTableWidget* table : grids) {
        if (focus != nullptr && focus != table && table->isAncestorOf(focus)) {
            focus->clearFocus();
        }
    }
}

// A click (press and release on one cell) edits that cell; a drag selects a block; the right
// button opens the context menu of the grid.
bool TMainForm::GridMouse(TGrid grid, QEvent* event)
{
    QTableWidget* table = Grid(grid);
    QPoint& downCell = mouseDownCell[Index(grid)];
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The menu acts on the selection, as a spreadsheet's does: a click outside it
            // makes the clicked cell current first.
            const QModelIndex index = table->indexAt(mouse->position().toPoint());
            if (index.isValid() && !table->selectionModel()->isSelected(index)) {
                table->setCurrentIndex(index);
            }
            ShowGridMenu(grid, mouse->globalPosition().toPoint());
            return true;
        }
        if (std::find(std::begin(kClickEditGrids), std::end(kClickEditGrids), grid) ==
            std::end(kClickEditGrids)) {
            return false;
        }
        const QModelIndex index = table->indexAt(mouse->position().toPoint());
        downCell = QPoint(index.column(), index.row());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table->indexAt(mouse->position().toPoint());
        const bool clickEdits = std::find(std::begin(kClickEditGrids), std::end(kClickEditGrids),
                                          grid) != std::end(kClickEditGrids);
        if (clickEdits && index.isValid() && mouse->button() == Qt::LeftButton &&
            QPoint(index.column(), index.row()) == downCell) {
            QMetaObject::invokeMethod(
                table, [table, index] { table->edit(index); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void TMainForm::OnGridCurrentCellChanged(TGrid grid, int tableRow)
{
    const int row = tableRow + 1;
    if (tableRow < 0 || row == lastSelectedRow[Index(grid)]) {
        return;
    }
    lastSelectedRow[Index(grid)] = row;
    // A change of row takes the edited row into the design.
    Guarded([this, grid] { ReadGrid(grid); });
}

void TMainForm::OnGridItemChanged(TGrid grid, int tableRow, int column)
{
    ColourCell(grid, tableRow + 1, column);
    CheckCell(grid, tableRow, column);
    if (!settingCells) {
        // A finished edit of a load cell or a pile coordinate is taken into the design at
        // once, so that the report never lags behind what the tables show and what a save
        // writes. A layout row is taken when Enter is pressed or the row is left, since its
        // cells only make a row together.
        const QTableWidgetItem* item = Grid(grid)->item(tableRow, column);
        CommitTableChange(grid,
                          tr("Edit %1 %2")
                              .arg(RuleOf(grid).title)
                              .arg(item != nullptr ? item->text() : QString()),
                          grid != TGrid::PileLayout);
    }
}

void TMainForm::ReadGrid(TGrid grid)
{
    if (grid == TGrid::PileCoordinates) {
        model->ReadPileCoordinates(true);
    } else {
        model->ReadLoadGroup(grid);
    }
}

void TMainForm::OnPileSourceChosen(int index)
{
    const int before = committedPileSource;
    const TTableCells coordinatesBefore = tableCells[Index(TGrid::PileCoordinates)];
    // Coordinates chosen over an empty table start from the piles of the rows.
    Guarded([this, index] { model->SetPileSource(index == kPilesFromCoordinates); });
    committedPileSource = index;
    const TTableCells coordinatesAfter = TableCells(TGrid::PileCoordinates);
    tableCells[Index(TGrid::PileCoordinates)] = coordinatesAfter;
    if (before != index) {
        PushUndoStep(
            tr("Piles From"),
            [this, before, coordinatesBefore] {
                pileSourceList->setCurrentIndex(before);
                ApplyPileSource(before, coordinatesBefore);
            },
            [this, index, coordinatesAfter] {
                pileSourceList->setCurrentIndex(index);
                ApplyPileSource(index, coordinatesAfter);
            });
    }
    UpdateTitle();
}

void TMainForm::ShowPileSource()
{
    const bool coordinates = pileSourceList->currentIndex() == kPilesFromCoordinates;
    symmetricBox->setEnabled(!coordinates);
    Grid(TGrid::PileLayout)->setEnabled(!coordinates);
    Grid(TGrid::PileCoordinates)->setEnabled(coordinates);
}

// Cells the model cannot use are red and say why in their tool tip: the model judges them.
void TMainForm::ColourCell(TGrid grid, int row, int column)
{
    QTableWidgetItem* item = Grid(grid)->item(row - 1, column);
    if (item == nullptr || !model) {
        return;
    }
    const std::optional<std::string> hint =
        model->GetCellHint(grid, column, item->text().toStdString());
    const QBrush colour(hint ? Qt::red : Qt::black);
    const auto leftOut = leftOutRows[Index(grid)].find(row - 1);
    const QString rowTip = leftOut != leftOutRows[Index(grid)].end() ? leftOut->second : QString();
    const QString tip = hint ? (rowTip.isEmpty() ? Q(*hint) : Q(*hint) + "\n" + rowTip) : rowTip;
    if (item->foreground() != colour || item->toolTip() != tip) {
        const bool wasSetting = settingCells;
        settingCells = true;
        item->setForeground(colour);
        item->setToolTip(tip);
        settingCells = wasSetting;
    }
}

// A collapsed section keeps only its heading; the other tables take its height.
void TMainForm::SetLoadSectionCollapsed(int section, bool collapsed)
{
    collapseButtons[section]->setVisible(!collapsed);
    expandButtons[section]->setVisible(collapsed);
    loadPanels[section]->setVisible(!collapsed);
    QWidget* sectionWidget = loadPanels[section]->parentWidget();
    sectionWidget->setMaximumHeight(collapsed ? sectionWidget->minimumSizeHint().height()
                                              : QWIDGETSIZE_MAX);
}

void TMainForm::FitColumns(QTableWidget* table)
{
    QHeaderView* header = table->horizontalHeader();
    int widest = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        if (const QTableWidgetItem* heading = table->horizontalHeaderItem(c)) {
            widest = std::max(widest, header->fontMetrics().horizontalAdvance(heading->text()));
        }
    }
    // A heading needs its text and the margins of its section; the table scrolls sideways
    // before a heading is cut.
    header->setMinimumSectionSize(
        widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4);
    header->setSectionResizeMode(QHeaderView::Stretch);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    CommitOpenCellEditor();
    bool accepted = false;
    Guarded([this, &accepted] { accepted = ConfirmDiscard(); });
    if (accepted) {
        SaveWindowSettings();
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- TForm ----

std::string TMainForm::GetText(TField field) const
{
    return Edit(field)->text().toStdString();
}

void TMainForm::SetText(TField field, const std::string& text)
{
    Edit(field)->setText(Q(text));
}

void TMainForm::SetUnitLabel(TField field, const std::string& text)
{
    unitLabels[Index(field)]->setText(Q(text));
}

void TMainForm::SetInvalid(TField field, bool invalid)
{
    invalidMarks[Index(field)] = invalid;
    ShowFieldMark(field);
}

bool TMainForm::IsInvalid(TField field) const
{
    return invalidMarks[Index(field)];
}

void TMainForm::SetHint(TField field, const std::string& hint)
{
    Edit(field)->setToolTip(Q(hint));
}

void TMainForm::SetUnusual(TField field, bool unusual)
{
    unusualMarks[Index(field)] = unusual;
    ShowFieldMark(field);
}

void TMainForm::ShowFieldMark(TField field)
{
    const bool invalid = invalidMarks[Index(field)];
    const bool unusual = !invalid && unusualMarks[Index(field)];
    QLineEdit* edit = Edit(field);
    QPalette palette = edit->palette();
    const QPalette normal = QApplication::palette(edit);
    palette.setColor(QPalette::Text, invalid ? QColor(Qt::red) : normal.color(QPalette::Text));
    palette.setColor(QPalette::Base, invalid   ? QColor(255, 220, 220)
                                     : unusual ? QColor(255, 224, 160)
                                               : normal.color(QPalette::Base));
    edit->setPalette(palette);
}

bool TMainForm::IsModified(TField field) const
{
    return modifiedMarks[Index(field)];
}

void TMainForm::SetModified(TField field, bool modified)
{
    modifiedMarks[Index(field)] = modified;
}

bool TMainForm::IsChecked(TCheckBox box) const
{
    switch (box) {
    case TCheckBox::AutoUpdate: return autoUpdateBox->isChecked();
    case TCheckBox::SymmetricPileLayout: return symmetricBox->isChecked();
    case TCheckBox::PileCoordinates: return pileSourceList->currentIndex() == kPilesFromCoordinates;
    }
    return false;
}

void TMainForm::SetChecked(TCheckBox box, bool checked)
{
    switch (box) {
    case TCheckBox::AutoUpdate: autoUpdateBox->setChecked(checked); break;
    case TCheckBox::SymmetricPileLayout: symmetricBox->setChecked(checked); break;
    case TCheckBox::PileCoordinates:
        pileSourceList->setCurrentIndex(checked ? kPilesFromCoordinates : kPilesFromRows);
        break;
    }
}

std::string TMainForm::GetCell(TGrid grid, int column, int row) const
{
    const QTableWidget* table = Grid(grid);
    if (column < 0 || column >= table->columnCount()) {
        return {};
    }
    const QTableWidgetItem* item =
        row == 0 ? table->horizontalHeaderItem(column) : table->item(row - 1, column);
    return item != nullptr ? item->text().toStdString() : std::string();
}

void TMainForm::SetCell(TGrid grid, int column, int row, const std::string& text)
{
    QTableWidget* table = Grid(grid);
    if (column < 0 || column >= table->columnCount() || row < 0 || row > table->rowCount()) {
        return;
    }
    const bool wasSetting = settingCells;
    settingCells = true;
    if (row == 0) {
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(Q(text)));
    } else if (QTableWidgetItem* item = table->item(row - 1, column)) {
        item->setText(Q(text));
    } else {
        table->setItem(row - 1, column, new QTableWidgetItem(Q(text)));
    }
    settingCells = wasSetting;
}

int TMainForm::GetRowCount(TGrid grid) const
{
    return Grid(grid)->rowCount() + 1;
}

void TMainForm::SetRowCount(TGrid grid, int rows)
{
    Grid(grid)->setRowCount(std::max(0, rows - 1));
    CheckGrid(grid);
}

int TMainForm::GetColumnCount(TGrid grid) const
{
    return Grid(grid)->columnCount();
}

void TMainForm::SetReport(std::vector<TReportLine> lines)
{
    // The report is rebuilt on every edit and blank while a field is being typed: keep the
    // reader's place in the last report shown (in lines down, pixels across).
    if (!reportLines.empty()) {
        reportPlace = {output->horizontalScrollBar()->value(),
                       output->verticalScrollBar()->value()};
    }
    reportLines = std::move(lines);
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The marks of failure, "NG" and "FAIL", are red wherever they stand.
    QTextCharFormat red = plain;
    red.setForeground(Qt::red);
    QTextCharFormat boldRed = bold;
    boldRed.setForeground(Qt::red);
    output->clear();
    QTextCursor cursor(output->document());
    // One edit: the view lays the document out once for the whole report.
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < reportLines.size(); ++i) {
        if (i > 0) {
            cursor.insertBlock();
        }
        const TReportLine& line = reportLines[i];
        std::size_t done = 0;
        for (const TFailureMark& mark : FailureMarks(line.text)) {
            cursor.insertText(Q(line.text.substr(done, mark.start - done)),
                              line.bold ? bold : plain);
            cursor.insertText(Q(line.text.substr(mark.start, mark.length)),
                              line.bold ? boldRed : red);
            done = mark.start + mark.length;
        }
        cursor.insertText(Q(done == 0 ? line.text : line.text.substr(done)),
                          line.bold ? bold : plain);
    }
    cursor.endEditBlock();
    if (!reportLines.empty()) {
        output->verticalScrollBar()->setValue(reportPlace.y());
        output->horizontalScrollBar()->setValue(reportPlace.x());
    }
    ShowVerdict();
    UpdateExportAction();
}

void TMainForm::ShowVerdict()
{
    // The model writes a report only when it may compute: a blank report is no verdict.
    if (reportLines.empty() || !model) {
        verdictBanner->ShowBlank();
        return;
    }
    verdictBanner->ShowVerdict(model->GetSummary().failing);
}

void TMainForm::ShowFirstFailure()
{
    const std::optional<std::size_t> failing = FirstFailureLine(reportLines);
    const std::optional<std::size_t> line = failing ? failing : VerdictLine(reportLines);
    if (!line) {
        return;
    }
    viewPages->setCurrentWidget(output->parentWidget());
    const QTextBlock block = output->document()->findBlockByNumber(static_cast<int>(*line));
    QTextCursor cursor(block);
    if (failing) {
        // The first mark is selected, so that the eye finds it on its line.
        const std::string& text = reportLines[*line].text;
        const TFailureMark mark = FailureMarks(text).front();
        cursor.setPosition(block.position() +
                           static_cast<int>(Q(text.substr(0, mark.start)).size()));
        cursor.setPosition(cursor.position() +
                               static_cast<int>(Q(text.substr(mark.start, mark.length)).size()),
                           QTextCursor::KeepAnchor);
    }
    output->horizontalScrollBar()->setValue(0);
    output->setTextCursor(cursor);
    // The line opens the view: in a view that never wraps, a line is one step of the scroll bar.
    output->verticalScrollBar()->setValue(static_cast<int>(*line));
    output->setFocus();
}

// The views report progress several times an update. The bar would repaint itself at once on
// each step, and with it every other widget waiting for a repaint: the new value is shown with
// the next ordinary repaint instead.
void TMainForm::SetProgress(int percent)
{
    if (progressBar->value() == percent) {
        return;
    }
    progressBar->setUpdatesEnabled(false);
    progressBar->setValue(percent);
    progressBar->setUpdatesEnabled(true);
}

void TMainForm::SetStatusText(int panel, const std::string& text)
{
    if (panel >= 0 && panel < 3) {
        statusPanels[panel]->setText(Q(text));
    }
}

QString TMainForm::StatusText(int panel) const
{
    return panel >= 0 && panel < 3 ? statusPanels[panel]->text() : QString();
}

QAction* TMainForm::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}
