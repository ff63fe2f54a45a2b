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
#include <QVBoxLayout>

#include "canvas/canvas.h"
#include "document/design.h"
#include "document/designfile.h"
#include "document/fields.h"
#include "document/grids.h"
#include "document/model.h"
#include "document/paste.h"
#include "views/drawingview.h"
#include "views/outputview.h"
#include "window/aboutform.h"
#include "window/builderwindowimp.h"
#include "window/dialogs.h"
#include "window/reportmarks.h"
#include "window/scrollcanvas.h"
#include "window/verdictbanner.h"

namespace {

constexpr const char* kDesignFilter = "Orvane designs (*.orvane);;All files (*)";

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
    setWindowTitle("Orvane");
    resize(845, 586);

    CreateMenus();
    QWidget* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->addWidget(CreateFields());
    columns->addWidget(CreateViewPages(), 1);
    setCentralWidget(central);
    CreateStatusBar();
    aboutForm = new TAboutForm(this);
    CreateModel();
    ConnectEvents();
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
        layout->addWidget(new QLabel(rule.label), row, 0);
        layout->addWidget(edit, row, 1);
        layout->addWidget(new QLabel(rule.unit), row, 2);
        edits[Index(field)] = edit;
        ++row;
    }
}

namespace {

QGroupBox* Group(const char* title, QGridLayout*& layout)
{
    auto* group = new QGroupBox(title);
    layout = new QGridLayout(group);
    layout->setColumnStretch(1, 1);
    return group;
}

QComboBox* UserDefinedList()
{
    auto* list = new QComboBox;
    list->addItem("User Defined");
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
    pages->setFixedWidth(300);
    pages->addTab(CreateFootingPage(), "Footing");
    pages->addTab(CreatePilesPage(), "Piles");
    pages->addTab(CreateLoadingPage(), "Loading");
    pages->addTab(CreateProjectPage(), "Project");
    pages->setCurrentIndex(0);

    auto* strip = new QWidget;
    strip->setFixedHeight(40);
    auto* stripLayout = new QHBoxLayout(strip);
    progressBar = new QProgressBar;
    progressBar->setRange(0, 100);
    autoUpdateBox = new QCheckBox("AutoUpdate");
    autoUpdateBox->setChecked(true);
    updateButton = new QPushButton("Update");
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

    QGroupBox* material = Group("Structural Material", g);
    AddFields(g, 0, TFieldGroup::Material);
    layout->addWidget(material);

    QGroupBox* column = Group("Column", g);
    g->addWidget(new QLabel("Shape"), 0, 0);
    g->addWidget(UserDefinedList(), 0, 1, 1, 2);
    AddFields(g, 1, TFieldGroup::Column);
    layout->addWidget(column);

    QGroupBox* cap = Group("Pile Cap Dimension", g);
    AddFields(g, 0, TFieldGroup::PileCap);
    layout->addWidget(cap);

    QGroupBox* soil = Group("Soil", g);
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

    QGroupBox* piles = Group("Piles", g);
    g->addWidget(new QLabel("Type"), 0, 0);
    g->addWidget(UserDefinedList(), 0, 1, 1, 2);
    AddFields(g, 1, TFieldGroup::Piles);
    layout->addWidget(piles);

    QGroupBox* service = Group("Service-Pile Capacity", g);
    AddFields(g, 0, TFieldGroup::ServiceCapacity);
    layout->addWidget(service);

    QGroupBox* ultimate = Group("Ultimate-Pile Capacity", g);
    AddFields(g, 0, TFieldGroup::UltimateCapacity);
    layout->addWidget(ultimate);

    // The piles stand either in rows of the layout table or where the coordinates table puts
    // them; only the table in use can be edited.
    auto* source = new QWidget;
    auto* sourceLayout = new QHBoxLayout(source);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->addWidget(new QLabel("Piles from"));
    pileSourceList = new QComboBox;
    pileSourceList->setObjectName("pileSourceList");
    pileSourceList->insertItem(kPilesFromRows, "Layout from rows");
    pileSourceList->insertItem(kPilesFromCoordinates, "Coordinates");
    sourceLayout->addWidget(pileSourceList, 1);
    layout->addWidget(source);

    layout->addWidget(new QLabel(RuleOf(TGrid::PileLayout).title));
    symmetricBox = new QCheckBox("Symmetric About X-X");
    symmetricBox->setChecked(true);
    layout->addWidget(symmetricBox);
    QTableWidget* grid = CreateGrid(TGrid::PileLayout);
    grid->setMinimumHeight(220);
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
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    for (int section = 0; section < 3; ++section) {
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
        layout->addWidget(header);
        if (section == 0) {
            firstLoadHeader = header;
            header->installEventFilter(this);
        }

        auto* panel = new QWidget;
        panel->setFixedHeight(148);
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        QTableWidget* grid = CreateGrid(kLoadGrids[section]);
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        panelLayout->addWidget(grid);
        loadPanels[section] = panel;
        layout->addWidget(panel);
    }
    layout->addStretch(1);

    gridMenu = new QMenu(this);
    gridMenu->addAction("Cut");
    gridMenu->addAction("Copy");
    QAction* paste = gridMenu->addAction("Paste");
    gridMenu->addSeparator();
    gridMenu->addAction("Select All");
    connect(paste, &QAction::triggered, this,
            [this] { Guarded([this] { PasteClipboardInto(gridMenuSource); }); });
    return ScrollingPage(content);
}

QWidget* TMainForm::CreateProjectPage()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    QGridLayout* g = nullptr;

    QGroupBox* project = Group("Project Data", g);
    const char* const labels[] = {"Project", "Structure", "Designer", "Checker"};
    const char* const names[] = {"projectEdit", "structureEdit", "designerEdit", "checkerEdit"};
    for (std::size_t line = 0; line < projectEdits.size(); ++line) {
        projectEdits[line] = new QLineEdit;
        projectEdits[line]->setObjectName(names[line]);
        g->addWidget(new QLabel(labels[line]), static_cast<int>(line), 0);
        g->addWidget(projectEdits[line], static_cast<int>(line), 1);
    }
    projectEdits[1]->setPlaceholderText("Pier 3");
    layout->addWidget(project);

    layout->addWidget(new QLabel("Notes"));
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
    auto* table = new QTableWidget(rule.rowCount - 1, rule.columnCount);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setTabKeyNavigation(true);
    grids[Index(grid)] = table;
    for (int c = 0; c < rule.columnCount; ++c) {
        const TGridColumn& column = rule.columns[static_cast<std::size_t>(c)];
        SetCell(grid, c, 0, column.heading);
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
    auto* drawingStrip = new QWidget;
    drawingStrip->setFixedHeight(41);
    drawingLayout->addWidget(drawingStrip);
    scrollCanvas = new realscroll::TScrollCanvas;
    scrollCanvas->setObjectName("DrawingPanel");
    drawingLayout->addWidget(scrollCanvas, 1);
    pages->addTab(drawingPage, "Drawing");

    auto* outputPage = new QWidget;
    auto* outputLayout = new QVBoxLayout(outputPage);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    auto* outputStrip = new QWidget;
    outputStrip->setFixedHeight(41);
    outputLayout->addWidget(outputStrip);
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
    pages->addTab(outputPage, "Output");
    pages->setCurrentIndex(0);

    // The verdict stands above both pages: the answer first, whichever page is in front.
    verdictBanner = new TVerdictBanner;
    auto* views = new QWidget;
    auto* viewsLayout = new QVBoxLayout(views);
    viewsLayout->setContentsMargins(0, 0, 0, 0);
    viewsLayout->setSpacing(2);
    viewsLayout->addWidget(verdictBanner);
    viewsLayout->addWidget(pages, 1);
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
        auto* action = new QAction(item.text, this);
        action->setObjectName(item.name);
        action->setShortcut(item.shortcut);
        action->setToolTip(item.hint);
        menu->addAction(action);
        if (bar != nullptr) {
            bar->addAction(action);
        }
        return action;
    };

    auto* toolBar = addToolBar("Tools");
    toolBar->hide();

    QMenu* file = menuBar()->addMenu("&File");
    file->setToolTip("File related commands");
    QAction* newAction =
        add(file, toolBar, {"New", "&New", QKeySequence("Ctrl+N"), "New|Create a new file"});
    QAction* openAction =
        add(file, toolBar, {"Open", "&Open", QKeySequence("Ctrl+O"), "Open|Open a file"});
    QAction* saveAction =
        add(file, toolBar, {"Save", "&Save", QKeySequence("Ctrl+S"), "Save|Save current file"});
    QAction* saveAsAction = add(
        file, nullptr,
        {"SaveAs", "Save &As...", QKeySequence(), "Save As|Save current file with different name"});
    QAction* exportAction = add(file, nullptr,
                                {"ExportReport", "Export &Report...", QKeySequence(),
                                 "Export Report|Write the report as PDF or text"});
    file->addSeparator();
    QAction* exitAction =
        add(file, nullptr, {"Exit", "E&xit", QKeySequence(), "Exit|Exit application"});
    toolBar->addSeparator();

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setToolTip("Edit commands");
    QAction* cut = add(edit, toolBar,
                       {"Cut", "Cu&t", QKeySequence("Ctrl+X"),
                        "Cut|Cuts the selection and puts it on the Clipboard"});
    QAction* copy = add(edit, toolBar,
                        {"Copy", "&Copy", QKeySequence("Ctrl+C"),
                         "Copy|Copies the selection and puts it on the Clipboard"});
    QAction* paste =
        add(edit, toolBar,
            {"Paste", "&Paste", QKeySequence("Ctrl+V"), "Paste|Inserts Clipboard contents"});

    QMenu* help = menuBar()->addMenu("&Help");
    help->setToolTip("Help topics");
    QAction* about =
        add(help, nullptr,
            {"About", "&About...", QKeySequence(), "About|Shows the program's version and notice"});

    connect(newAction, &QAction::triggered, this, [this] { Guarded([this] { NewDesign(); }); });
    connect(openAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!ConfirmDiscard()) {
                return;
            }
            const QString path = dialogs->AskOpenFileName("Open Design", kDesignFilter);
            if (!path.isEmpty()) {
                OpenDesign(path);
            }
        });
    });
    connect(saveAction, &QAction::triggered, this, [this] { Guarded([this] { SaveDesign(); }); });
    connect(saveAsAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            const QString path =
                dialogs->AskSaveFileName("Save Design As", designPath, kDesignFilter);
            if (!path.isEmpty()) {
                SaveDesignAs(path);
            }
        });
    });
    connect(exportAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            const QString path = dialogs->AskSaveFileName("Export Report", QString(),
                                                          "PDF files (*.pdf);;Text files (*.txt)");
            if (!path.isEmpty()) {
                ExportReport(path);
            }
        });
    });
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    // The standard editing commands of whichever text field has the focus.
    const auto focusedEdit = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    connect(cut, &QAction::triggered, this, [focusedEdit] {
        if (QLineEdit* edit = focusedEdit()) {
            edit->cut();
        }
    });
    connect(copy, &QAction::triggered, this, [focusedEdit] {
        if (QLineEdit* edit = focusedEdit()) {
            edit->copy();
        }
    });
    // With the focus on a load grid or the pile coordinates (and no cell being edited), Paste
    // fills the grid from its current cell, as the grid's own context menu does.
    connect(paste, &QAction::triggered, this, [this, focusedEdit] {
        if (QLineEdit* edit = focusedEdit()) {
            edit->paste();
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        for (TGrid grid : kClickEditGrids) {
            if (focus != nullptr && (focus == Grid(grid) || Grid(grid)->isAncestorOf(focus))) {
                Guarded([this, grid] { PasteClipboardInto(grid); });
            }
        }
    });
    connect(about, &QAction::triggered, this, [this] { aboutForm->exec(); });
}

void TMainForm::CreateStatusBar()
{
    constexpr int kWidths[] = {100, 100, 50};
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
        if (model->MayUpdateViews()) {
            Guarded([this] { drawingView->Draw(); });
        }
    });
    connect(scrollCanvas, &realscroll::TScrollCanvas::DMouseMove, this,
            [this](Qt::KeyboardModifiers, double x, double y) {
                drawingView->ShowCursorPosition(x, y);
            });
    model->AddView(drawingView.get());
    model->AddView(outputView.get());
    for (QPushButton* button : expandButtons) {
        button->hide();
    }
    lastSelectedRow.fill(1);
    Guarded([this] { model->LoadDefaults(); });
    ShowProject();
    MarkSaved();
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
    connect(symmetricBox, &QCheckBox::clicked, this, [this] {
        Guarded([this] { model->ReadPileLayout(true); });
        UpdateTitle();
    });
    connect(pileSourceList, &QComboBox::currentIndexChanged, this, [this] {
        ShowPileSource();
        CheckPileSource();
    });
    // Only the user's choice goes to the model; the model's own SetChecked is shown above.
    connect(pileSourceList, &QComboBox::activated, this, &TMainForm::OnPileSourceChosen);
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
        dialogs->ShowMessage("Orvane", QString::fromUtf8(error.what()), true);
    }
}

void TMainForm::OnFieldChanged(TField field)
{
    CheckField(field);
    Guarded([this, field] { model->ValidateField(field, false); });
    UpdateTitle();
}

void TMainForm::OnFieldCommitted(TField field)
{
    Guarded([this, field] { model->ValidateField(field, true); });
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
    if (event->type() == QEvent::FocusOut && model && LeavesTheField(event)) {
        for (const TFieldRule& rule : FieldRules()) {
            // Leaving a field commits it when it was edited; the rebar yield field always.
            if (watched == Edit(rule.field) &&
                (IsModified(rule.field) || rule.field == TField::RebarYieldStrength)) {
                OnFieldCommitted(rule.field);
            }
        }
    }
    if (watched == firstLoadHeader && event->type() == QEvent::Resize) {
        ResizeLoadColumns();
    }
    for (TGrid grid : kClickEditGrids) {
        // Events arrive while the window is still being built.
        QTableWidget* table = Grid(grid);
        if (table != nullptr && watched == table->viewport() && LoadGridMouse(grid, event)) {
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
bool TMainForm::LoadGridMouse(TGrid grid, QEvent* event)
{
    QTableWidget* table = Grid(grid);
    QPoint& downCell = mouseDownCell[Index(grid)];
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            gridMenuSource = grid;
            gridMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        const QModelIndex index = table->indexAt(mouse->position().toPoint());
        downCell = QPoint(index.column(), index.row());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table->indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton &&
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
        // writes. A layout row is taken when the row is left, since its cells only make a row
        // together.
        if (grid != TGrid::PileLayout) {
            Guarded([this, grid] { ReadGrid(grid); });
        }
        UpdateTitle();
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
    // Coordinates chosen over an empty table start from the piles of the rows.
    Guarded([this, index] { model->SetPileSource(index == kPilesFromCoordinates); });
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
    const QString tip = hint ? Q(*hint) : QString();
    if (item->foreground() != colour || item->toolTip() != tip) {
        const bool wasSetting = settingCells;
        settingCells = true;
        item->setForeground(colour);
        item->setToolTip(tip);
        settingCells = wasSetting;
    }
}

void TMainForm::SetLoadSectionCollapsed(int section, bool collapsed)
{
    collapseButtons[section]->setVisible(!collapsed);
    expandButtons[section]->setVisible(collapsed);
    loadPanels[section]->setFixedHeight(collapsed ? 1 : 148);
}

void TMainForm::ResizeLoadColumns()
{
    const int width = std::max(10, (firstLoadHeader->width() - 24) / 4);
    for (TGrid grid : kLoadGrids) {
        QTableWidget* table = Grid(grid);
        table->horizontalHeader()->setDefaultSectionSize(width);
        for (int c = 0; c < table->columnCount(); ++c) {
            table->setColumnWidth(c, width);
        }
    }
}

void TMainForm::PasteClipboardInto(TGrid grid)
{
    QTableWidget* table = Grid(grid);
    const int column = std::max(0, table->currentColumn());
    const int row = std::max(0, table->currentRow()) + 1;
    const std::string text = QApplication::clipboard()->text().toStdString();
    if (const auto problem = PasteProblem(*this, grid, column, row, text)) {
        dialogs->ShowMessage("Could Not Paste Clipboard", QString::fromStdString(*problem), false);
        return;
    }
    PasteIntoGrid(*this, grid, column, row, text);
    // What was pasted is committed at once, as a change of row would.
    ReadGrid(grid);
    UpdateTitle();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    CommitOpenCellEditor();
    bool accepted = false;
    Guarded([this, &accepted] { accepted = ConfirmDiscard(); });
    if (accepted) {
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

void TMainForm::SetInvalid(TField field, bool invalid)
{
    invalidMarks[Index(field)] = invalid;
    QPalette palette = Edit(field)->palette();
    palette.setColor(QPalette::Text, invalid ? Qt::red : Qt::black);
    Edit(field)->setPalette(palette);
}

bool TMainForm::IsInvalid(TField field) const
{
    return invalidMarks[Index(field)];
}

void TMainForm::SetHint(TField field, const std::string& hint)
{
    Edit(field)->setToolTip(Q(hint));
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
