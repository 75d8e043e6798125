/*
 * Builds the fixed-width reference panel: a cream strip with an editable style-definition chooser,
 * then element, property and value sections, each a 20-pixel cream header over a tree. The value
 * section also holds a colour list, hidden until showColourList swaps it in for the value tree.
 * setListHeights gives the element and value sections fixed heights. The property section takes
 * the rest, and two RegionSplitters move space between it and those two sections. On each resize
 * of the panel, the panel rule sets both heights again, so a dragged height lasts only until the
 * next resize.
 */
#include "ui/reference/ReferencePanel.h"

#include "core/editor/CssColours.h"
#include "core/i18n/UiTexts.h"
#include "ui/widgets/RegionSplitter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Background for every section header and for the chooser strip.
const QColor kCream(255, 251, 240);

void paintCream(QWidget *w)
{
    // A plain QWidget paints its Window palette role only when it fills its background, so without
    // this the cream would not show.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kCream);
    w->setPalette(pal);
}

QTreeWidget *tree(QWidget *parent, const char *name)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setHeaderHidden(true);
    // An explicit minimum overrides the tree's own size hint, so a splitter or a zero section
    // height can shrink it to almost nothing.
    t->setMinimumSize(1, 1);
    return t;
}

// A section: a 20-pixel cream header with its label, and the list below it.
QWidget *section(QWidget *parent, const char *name, QLabel *&label, const char *labelName, const QString &caption,
                 UiText textId, QWidget *list, QWidget *second = nullptr)
{
    // The header keeps its 20 pixels; the list and an optional second widget share the rest with
    // equal stretch.
    auto *box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumSize(1, 1);
    auto *header = new QWidget(box);
    header->setFixedHeight(20);
    paintCream(header);
    label = new QLabel(caption, header);
    label->setObjectName(QLatin1String(labelName));
    setUiTextId(label, textId);
    // In a layout, so that the label grows with a longer caption in another language.
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(5, 0, 0, 0);
    headerLayout->addWidget(label);
    headerLayout->addStretch();
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    // Only one of the value tree and the colour list is visible at a time, and a layout skips
    // hidden widgets, so the visible one gets all the space below the header.
    list->setParent(box);
    layout->addWidget(list, 1);
    if (second) {
        second->setParent(box);
        layout->addWidget(second, 1);
    }
    return box;
}

// Marks a row of the colour list that is a heading.
constexpr int kHeadingRole = Qt::UserRole + 1;

// A colour row: its swatch (none for a keyword), then its text; grey behind the
// selected row; a heading in bold.
class ColourRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Row height and swatch size in one: the swatch is 18 pixels square, and text starts 40 pixels
    // in, with or without a swatch, so keywords line up with colour names.
    static constexpr int kHeight = 20;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the height is fixed; with uniform item sizes set on the list, every row is 20
        // pixels.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kHeight};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        // The delegate paints everything itself, white or grey, and never calls the base paint, so
        // the style's own selection look does not appear.
        p->fillRect(r, selected ? QColor(128, 128, 128) : QColor(Qt::white));
        const QString text = index.data().toString();
        // An item without a DecorationRole colour yields an invalid QColor, which is how keyword
        // rows get no swatch.
        const QColor swatch = index.data(Qt::DecorationRole).value<QColor>();
        if (swatch.isValid()) {
            p->setPen(Qt::black);
            p->setBrush(swatch);
            p->drawRect(QRect(r.left() + 1, r.top() + 1, kHeight - 2, kHeight - 2));
        }
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(13);
        font.setBold(index.data(kHeadingRole).toBool());
        p->setFont(font);
        p->setPen(selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text));
        p->drawText(QRect(r.left() + 2 * kHeight, r.top() + 1, r.width() - 2 * kHeight, r.height() - 1),
                    Qt::AlignLeft | Qt::AlignVCenter, text);
        // The focus frame is drawn by hand because the base painter, which would draw it, is
        // skipped.
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = r;
            focus.state = QStyle::State_HasFocus;
            option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, option.widget);
        }
    }
};

// The text is looked up as Latin-1; when CssColours::colourOf knows it, the RGBA value becomes the
// row's swatch, otherwise the row shows text alone.
void addColourRow(QListWidget &list, const QString &text)
{
    auto *item = new QListWidgetItem(text, &list);
    if (const std::optional<CssColours::Rgba> rgba = CssColours::colourOf(text.toLatin1()))
        item->setData(Qt::DecorationRole, QColor::fromRgba(*rgba));
}

} // namespace

ReferencePanel::ReferencePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("referencePanel"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedWidth(kWidth);

    m_chooserSection = new QWidget(this);
    m_chooserSection->setObjectName(QStringLiteral("chooserSection"));
    // 39 pixels hold the label at y 3 and the 21-pixel chooser at y 16, which ends at 37; the
    // chooser is 188 pixels wide (200 less 12).
    m_chooserSection->setFixedHeight(39);
    paintCream(m_chooserSection);
    auto *definitionLabel = new QLabel(QStringLiteral("Active Style Definition"), m_chooserSection);
    definitionLabel->move(4, 3);
    m_definitionChooser = new QComboBox(m_chooserSection);
    m_definitionChooser->setObjectName(QStringLiteral("definitionChooser"));
    m_definitionChooser->setGeometry(4, 16, kWidth - 12, 21);
    // Text can be typed, but pressing Enter adds no new entry to the list.
    m_definitionChooser->setEditable(true);
    m_definitionChooser->setInsertPolicy(QComboBox::NoInsert);

    // Only the values label is kept as a member, for valuesLabel(); the other two are needed just
    // while their sections are built.
    QLabel *elementsLabel = nullptr, *propertiesLabel = nullptr;
    m_elementTree = tree(this, "elementTree");
    m_propertyTree = tree(this, "propertyTree");
    m_valueTree = tree(this, "valueTree");
    m_colourList = new QListWidget(this);
    m_colourList->setObjectName(QStringLiteral("colourList"));
    m_colourList->setMinimumSize(1, 1);
    m_colourList->setItemDelegate(new ColourRowDelegate(m_colourList));
    m_colourList->setUniformItemSizes(true);
    // Hidden from the start, so the value tree shows first.
    m_colourList->hide();
    for (QTreeWidget *t : {m_elementTree, m_propertyTree, m_valueTree})
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_elementSection = section(this, "elementSection", elementsLabel, "elementsLabel", QStringLiteral("Elemente"),
                               UiText::Elements, m_elementTree);
    m_propertySection = section(this, "propertySection", propertiesLabel, "propertiesLabel",
                                QStringLiteral("Eigenschaften"), UiText::Properties, m_propertyTree);
    m_valueSection = section(this, "valueSection", m_valuesLabel, "valuesLabel", QStringLiteral("Werte"),
                             UiText::Values, m_valueTree, m_colourList);

    // The first splitter grows the element section above it when dragged down; the second grows
    // the value section below it when dragged up. Both take space from the property section, and
    // both are 3 pixels thick.
    m_elementSplitter
        = new RegionSplitter(RegionSplitter::TargetSide::Above, m_elementSection, m_propertySection, 3, this);
    m_elementSplitter->setObjectName(QStringLiteral("elementSplitter"));
    m_valueSplitter = new RegionSplitter(RegionSplitter::TargetSide::Below, m_valueSection, m_propertySection, 3, this);
    m_valueSplitter->setObjectName(QStringLiteral("valueSplitter"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    layout->setSpacing(0);
    layout->addWidget(m_chooserSection);
    layout->addWidget(m_elementSection);
    layout->addWidget(m_elementSplitter);
    // Stretch 1 on the property section alone, since the other sections have fixed heights.
    layout->addWidget(m_propertySection, 1);
    layout->addWidget(m_valueSplitter);
    layout->addWidget(m_valueSection);
    // A starting height of 100 pixels for each list; the first resize replaces it.
    setListHeights(100, 100);
}

// The heights are fixed heights on whole sections, header included.
void ReferencePanel::setListHeights(int elements, int values)
{
    // A panel too short for the rule gives negative heights: those lists close.
    m_elementSection->setFixedHeight(qMax(0, elements));
    m_valueSection->setFixedHeight(qMax(0, values));
}

// For a 600-pixel window: 600 / 3 = 200, so the element section gets 170 and the value section
// 160. For a 60-pixel window, 20 - 30 = -10, which is clamped to 0.
void ReferencePanel::applyWindowHeightRule(int windowOuterHeight)
{
    setListHeights(windowOuterHeight / 3 - 30, windowOuterHeight / 3 - 40);
}

void ReferencePanel::applyPanelHeightRule()
{
    // For a panel 450 pixels high, both sections get 150 - 40 = 110.
    setListHeights(height() / 3 - 40, height() / 3 - 40);
}

void ReferencePanel::setColourRows(const QList<TreeNode> &first, const QStringList &colours)
{
    // Rebuilds from scratch: `first` rows, each heading followed by its children, then `colours`
    // last.
    m_colourList->clear();
    for (const TreeNode &row : first) {
        if (row.children.isEmpty()) {
            addColourRow(*m_colourList, row.text);
            continue;
        }
        // A heading is never a value: it cannot be chosen.
        auto *heading = new QListWidgetItem(row.text, m_colourList);
        // Enabled but without ItemIsSelectable, so clicks and keys pass over it.
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setData(kHeadingRole, true);
        for (const TreeNode &child : row.children)
            addColourRow(*m_colourList, child.text);
    }
    for (const QString &colour : colours)
        addColourRow(*m_colourList, colour);
}

void ReferencePanel::showColourList(bool colours)
{
    m_valueTree->setVisible(!colours);
    m_colourList->setVisible(colours);
}

int ReferencePanel::elementListHeight() const
{
    // setFixedHeight sets the minimum too, so this reports the last height set, by either a height
    // rule or a splitter drag.
    return m_elementSection->minimumHeight();
}

int ReferencePanel::valueListHeight() const
{
    return m_valueSection->minimumHeight();
}

void ReferencePanel::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    // The base handler runs first; then the panel rule uses the new height().
    applyPanelHeightRule();
}
