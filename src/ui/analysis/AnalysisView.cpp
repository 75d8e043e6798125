/*
 * Builds the analysis panel: a bar of three toggles, two trees, the CSS syntax hint and the parser
 * status line. The grouped tree is a QTreeWidget with Elemente, ID´s, Klassen and a hidden
 * @-Regeln node. The flat tree is a QTreeView over RuleTreeModel, in document or sorted order. The
 * controller feeds the panel through showRules, syncGroupedTree, setRepeated, setStatus and
 * setErrorPlace; the panel answers with signals for a walk, a rule's place or the CSS syntax. Both
 * delegates and both styles hold m_repeated by reference, so a new set needs only a repaint. Group
 * items are kept across walks, keyed by case-folded text.
 */
#include "ui/analysis/AnalysisView.h"

#include "ui/analysis/RuleTreeModel.h"

#include "core/base/Collation.h"
#include "core/i18n/UiTexts.h"
#include "ui/pictures/Pictures.h"

#include <QAction>
#include <QCollatorSortKey>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The delegate and the style share this yellow, so the row and its branch area match.
const QColor kSelectedBackground(255, 223, 94);

// Selector nodes sort alphabetically, letter case ignored.
class SelectorItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortChildren in syncGroup sorts through this operator, so groups follow alphabeticallyLess
    // rather than plain text order.
    bool operator<(const QTreeWidgetItem &other) const override { return alphabeticallyLess(text(0), other.text(0)); }
};

// The background of a selected row: the program's yellow, but a repeat in the flat
// tree stays on the window's background so that its bold red stands out.
QColor selectedBackground(bool repeated, bool grouped, const QPalette &palette)
{
    // A selected repeat in the grouped tree gets yellow; in the flat tree it gets the Base colour.
    return repeated && !grouped ? palette.color(QPalette::Base) : kSelectedBackground;
}

// Repeated selectors bold red; selected rows on the yellow of the program.
class SelectorDelegate : public QStyledItemDelegate
{
public:
    SelectorDelegate(const QSet<QString> &repeated, bool grouped, QObject *parent)
        : QStyledItemDelegate(parent), m_repeated(repeated), m_grouped(grouped)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The row's display text is looked up in the view's set of repeats each time a row is
        // painted.
        const bool repeated = m_repeated.contains(index.data().toString());
        const bool selected = option->state & QStyle::State_Selected;
        QColor text = option->palette.color(QPalette::WindowText);
        QColor background;
        bool bold = false;
        // An unselected repeat is red and bold. A selected repeat in the flat tree stays red and
        // bold on Base. A selected row in the grouped tree is black and bold on yellow. A selected
        // plain row in the flat tree is black and not bold on yellow.
        if (repeated) {
            text = Qt::red;
            bold = true;
        }
        if (selected) {
            if (!repeated || m_grouped) {
                text = Qt::black;
                bold = m_grouped;
            }
            background = selectedBackground(repeated, m_grouped, option->palette);
            // With Selected cleared, the style does not paint its own highlight over the chosen
            // background and text colour.
            option->state &= ~QStyle::State_Selected;
        }
        option->font.setBold(bold);
        option->palette.setColor(QPalette::Text, text);
        if (background.isValid())
            option->backgroundBrush = background;
    }

private:
    // This is the view's set, read at paint time, so setRepeated needs no new delegate.
    const QSet<QString> &m_repeated;
    bool m_grouped;
};

// The style draws a selected row's branch area in its own highlight colour; here it
// takes the row's colour, so that the whole row shows one selection.
class RowSelectionStyle : public QProxyStyle
{
public:
    // Owned by `owner`, which must outlive the tree that uses the style.
    RowSelectionStyle(const QSet<QString> &repeated, bool grouped, QObject *owner)
        : m_repeated(repeated), m_grouped(grouped)
    {
        setParent(owner);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *tree = qobject_cast<const QTreeView *>(widget);
        // Only the branch area of a selected row in a tree view is drawn differently.
        if (element != PE_IndicatorBranch || !tree || !(option->state & State_Selected)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The branch area has no index of its own, so the row's index is found at the viewport's
        // right edge, at the same height.
        const QModelIndex index = tree->indexAt(QPoint(tree->viewport()->width() - 1, option->rect.center().y()));
        const bool repeated = m_repeated.contains(index.data().toString());
        painter->fillRect(option->rect, selectedBackground(repeated, m_grouped, option->palette));
        // The branch is drawn again without Selected, so its arrow shows on the filled colour
        // without the style's highlight.
        QStyleOption plain(*option);
        plain.state &= ~State_Selected;
        QProxyStyle::drawPrimitive(element, &plain, painter, widget);
    }

private:
    const QSet<QString> &m_repeated;
    bool m_grouped;
};

template<typename Tree>
Tree *selectorTree(QWidget *parent, const char *name)
{
    auto *tree = new Tree(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setUniformRowHeights(true);
    // A minimum of one pixel lets the layout shrink the tree almost to nothing.
    tree->setMinimumSize(1, 1);
    return tree;
}

QToolButton *toggle(QWidget *parent, const char *name, const char *picture, const char *hint, bool down)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(Pictures::icon(QLatin1String(picture)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(true);
    button->setChecked(down);
    button->setAutoRaise(true);
    // NoFocus keeps the keyboard focus in the tree or editor when a toggle is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

AnalysisView::AnalysisView(QWidget *parent) : QWidget(parent)
{
    auto *bar = new QWidget(this);
    // The grouped view and auto-sort start pressed; declarations start released.
    m_groupedViewButton = toggle(bar, "groupedViewButton", "grouptree", "Ansicht mit Gruppen ein/aus", true);
    m_declarationsButton = toggle(bar, "declarationsButton", "treeplus",
                                  "Zeigt die Elemente mit/ohne ihren Eigeschaften, in der Ansicht ohne Gruppen", false);
    m_autoSortButton = toggle(bar, "autoSortButton", "autosort", "Alphabetische Sortierung der Elemente ein/aus", true);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(1, 1, 1, 1);
    barLayout->setSpacing(0);
    barLayout->addWidget(m_groupedViewButton);
    barLayout->addWidget(m_declarationsButton);
    barLayout->addWidget(m_autoSortButton);
    barLayout->addStretch();

    m_groupedTree = selectorTree<QTreeWidget>(this, "groupedTree");
    m_ruleTree = selectorTree<QTreeView>(this, "ruleTree");
    m_ruleModel = new RuleTreeModel(m_ruleTree);
    m_ruleTree->setModel(m_ruleModel);
    // The flat tree starts hidden because the grouped view starts on.
    m_ruleTree->hide();
    m_groupedTree->setItemDelegate(new SelectorDelegate(m_repeated, true, m_groupedTree));
    m_ruleTree->setItemDelegate(new SelectorDelegate(m_repeated, false, m_ruleTree));
    m_groupedTree->setStyle(new RowSelectionStyle(m_repeated, true, this));
    m_ruleTree->setStyle(new RowSelectionStyle(m_repeated, false, this));

    const struct
    {
        const char *caption;
        SelectorKind kind;
    } groups[]
        = {{"Elemente", SelectorKind::Element}, {"ID\u00b4s", SelectorKind::Id}, {"Klassen", SelectorKind::Class}};
    // These become m_groups 0, 1 and 2: elements, IDs, classes. syncGroupedTree relies on these
    // indices.
    for (int i = 0; i < 3; ++i) {
        auto *node = new QTreeWidgetItem(m_groupedTree, {QString::fromUtf8(groups[i].caption)});
        m_groups[i].icon = Pictures::selectorPicture(groups[i].kind);
        node->setIcon(0, m_groups[i].icon);
        m_groups[i].node = node;
    }
    // Each text lives in a QAction with a UiText id, so that a change of language reaches
    // retranslate through its changed signal.
    const auto uiText = [this](const char *name, const char *german, UiText id) {
        auto *text = new QAction(QString::fromUtf8(german), this);
        text->setObjectName(QLatin1String(name));
        setUiTextId(text, id);
        connect(text, &QAction::changed, this, &AnalysisView::retranslate);
        return text;
    };
    m_atRulesCaption = uiText("atRulesCaption", "@-Regeln", UiText::AtRules);
    m_groups[3].icon = Pictures::analysisPicture(Pictures::AnalysisPicture::AtRule);
    // m_groups[3] holds the at-rules. It stays hidden until setAtRulesShown(true).
    m_groups[3].node = new QTreeWidgetItem(m_groupedTree, {m_atRulesCaption->text()});
    m_groups[3].node->setIcon(0, m_groups[3].icon);
    m_groups[3].node->setHidden(true);

    m_parserStatus = new QWidget(this);
    m_parserStatus->setObjectName(QStringLiteral("parserStatus"));
    m_parserStatus->setFixedHeight(19);
    m_statusIcon = new QLabel(m_parserStatus);
    m_statusIcon->setObjectName(QStringLiteral("parserStatusIcon"));
    m_statusIcon->setFixedWidth(18);
    m_statusIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_statusText = new QLabel(QStringLiteral("Parserinformationen"), m_parserStatus);
    m_statusText->setObjectName(QStringLiteral("parserStatusText"));
    m_statusText->setMinimumWidth(55);
    m_statusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_errorPlace = new QLabel(m_parserStatus);
    m_errorPlace->setObjectName(QStringLiteral("parserErrorPlace"));
    m_errorPlace->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_errorPlace->setCursor(Qt::PointingHandCursor);
    m_errorPlace->installEventFilter(this);
    m_errorPlace->hide();
    auto *statusLayout = new QHBoxLayout(m_parserStatus);
    statusLayout->setContentsMargins(0, 1, 0, 0);
    statusLayout->setSpacing(2);
    statusLayout->addWidget(m_statusIcon);
    statusLayout->addWidget(m_statusText, 1);
    statusLayout->addWidget(m_errorPlace);
    setStatus(AnalysisStatus::NotAnalysed, QStringLiteral("Parserinformationen"));

    m_hintText = uiText("cssSyntaxHintText", "@-Regeln oder } ohne {:", UiText::CssSyntaxHint);
    m_hintSwitch = uiText("cssSyntaxHintSwitch", "nach CSS-Syntax lesen", UiText::ReadByCssSyntax);
    m_hintHide = uiText("cssSyntaxHintHide", "ausblenden", UiText::HideHint);
    m_cssSyntaxHint = new QLabel(this);
    m_cssSyntaxHint->setObjectName(QStringLiteral("cssSyntaxHint"));
    m_cssSyntaxHint->setWordWrap(true);
    m_cssSyntaxHint->setTextFormat(Qt::RichText);
    m_cssSyntaxHint->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_cssSyntaxHint->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_cssSyntaxHint->setMargin(2);
    m_cssSyntaxHint->hide();
    // The "css" link asks for the CSS syntax; any other link, here "hide", dismisses the hint.
    connect(m_cssSyntaxHint, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == QLatin1String("css"))
            emit cssSyntaxRequested();
        else
            emit cssSyntaxHintDismissed();
    });
    // This fills the at-rule caption and the hint's text from the actions for the first time.
    retranslate();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_groupedTree, 1);
    layout->addWidget(m_ruleTree, 1);
    layout->addWidget(m_cssSyntaxHint);
    layout->addWidget(m_parserStatus);

    // The trees swap. A new walk is requested because the flat tree is filled only while the
    // grouped view is off.
    connect(m_groupedViewButton, &QToolButton::clicked, this, [this] {
        m_groupedTree->setVisible(groupedView());
        m_ruleTree->setVisible(!groupedView());
        emit parseRequested();
    });
    // A new walk adds or drops the declarations under each flat rule.
    connect(m_declarationsButton, &QToolButton::clicked, this, &AnalysisView::parseRequested);

    // "Go to rule": in each tree's context menu and on Enter. A click still only selects.
    m_goToRuleAction = new QAction(QStringLiteral("Zur Regel springen"), this);
    m_goToRuleAction->setObjectName(QStringLiteral("actionGoToRule"));
    setUiTextId(m_goToRuleAction, UiText::GoToRule);
    connect(m_goToRuleAction, &QAction::triggered, this, &AnalysisView::goToRule);
    for (QTreeView *tree : {static_cast<QTreeView *>(m_groupedTree), m_ruleTree}) {
        tree->installEventFilter(this);
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QTreeView::customContextMenuRequested, this, [this, tree](const QPoint &pos) {
            const QModelIndex index = tree->indexAt(pos);
            // A top-level item of the grouped tree is a group node.
            if (!index.isValid() || (tree == m_groupedTree && !index.parent().isValid()))
                return; // a group has no rule
            // The right-clicked row becomes current, so goToRule acts on it.
            tree->setCurrentIndex(index);
            auto *menu = new QMenu(tree);
            // The menu frees itself when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addAction(m_goToRuleAction);
            menu->popup(tree->viewport()->mapToGlobal(pos));
        });
    }
}

bool AnalysisView::goToRule()
{
    // false means there was no rule, so Enter passes on to the tree.
    if (groupedView()) {
        const QTreeWidgetItem *item = m_groupedTree->currentItem();
        if (!item || !item->parent())
            return false; // none, or a group
        // The selector text is sent; the controller looks up the first rule with that text.
        emit selectorRequested(item->text(0));
        return true;
    }
    QModelIndex index = m_ruleTree->currentIndex();
    if (!index.isValid())
        return false;
    // Declarations are children of their rule in the flat model.
    if (index.parent().isValid())
        index = index.parent(); // a declaration: its rule
    // The row indexes the shown order; the node's occurrence gives its place in document order.
    emit occurrenceRequested(m_ruleModel->rules()[size_t(index.row())].occurrence);
    return true;
}

bool AnalysisView::groupedView() const
{
    return m_groupedViewButton->isChecked();
}

bool AnalysisView::withDeclarations() const
{
    return m_declarationsButton->isChecked();
}

bool AnalysisView::autoSort() const
{
    return m_autoSortButton->isChecked();
}

void AnalysisView::setStatus(AnalysisStatus status, const QString &text)
{
    // Painted with the window's next frame, and only when it changes: a repaint here
    // would draw the whole window inside the key's handler.
    if (status == m_status && text == m_statusText->text())
        return;
    m_status = status;
    // The status icon is drawn at 16 by 16 pixels.
    m_statusIcon->setPixmap(Pictures::statusPicture(status).pixmap(16, 16));
    m_statusText->setText(text);
}

void AnalysisView::setAtRulesShown(bool shown)
{
    Group &atRules = m_groups[3];
    // The group is already in the wanted state, so nothing changes.
    if (shown == !atRules.node->isHidden())
        return;
    if (!shown) {
        // What it showed is gone; shown again, it is filled anew.
        qDeleteAll(atRules.node->takeChildren());
        atRules.byFolded.clear();
        atRules.synced.clear();
        atRules.sorted = true;
    }
    atRules.node->setHidden(!shown);
}

void AnalysisView::showCssSyntaxHint(bool shown)
{
    m_cssSyntaxHint->setVisible(shown);
}

void AnalysisView::retranslate()
{
    m_groups[3].node->setText(0, m_atRulesCaption->text());
    // The texts are escaped because the label shows rich text. The hrefs "css" and "hide" are what
    // the linkActivated handler reads.
    m_cssSyntaxHint->setText(QStringLiteral("%1 <a href=\"css\">%2</a> · <a href=\"hide\">%3</a>")
                                 .arg(m_hintText->text().toHtmlEscaped(), m_hintSwitch->text().toHtmlEscaped(),
                                      m_hintHide->text().toHtmlEscaped()));
}

void AnalysisView::setErrorPlace(const std::optional<std::pair<int, int>> &place)
{
    m_errorPlace->setVisible(place.has_value());
    if (place)
        m_errorPlace->setText(QStringLiteral("%1:%2").arg(place->first + 1).arg(place->second + 1));
}

bool AnalysisView::eventFilter(QObject *watched, QEvent *event)
{
    // The double-click is signalled but not consumed.
    if (watched == m_errorPlace && event->type() == QEvent::MouseButtonDblClick)
        emit errorPlaceActivated();
    if ((watched == m_groupedTree || watched == m_ruleTree) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed only when goToRule found a rule; otherwise the tree handles it as
        // usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && goToRule())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AnalysisView::setRepeated(const QStringList &repeated)
{
    QSet<QString> set(repeated.cbegin(), repeated.cend());
    // An unchanged set causes no repaint.
    if (set == m_repeated)
        return;
    m_repeated = std::move(set);
    // Delegates and styles read m_repeated while painting, so a viewport update is enough.
    m_groupedTree->viewport()->update();
    m_ruleTree->viewport()->update();
}

void AnalysisView::showRules(std::vector<FlatNode> rules, bool sorted)
{
    // Newest on top; sorted, equal texts keep the newest on top.
    const bool sameSelectors = sorted && rules.size() == m_documentOrder.size() && !m_order.empty()
        && std::equal(rules.cbegin(), rules.cend(), m_documentOrder.cbegin(),
                      [](const FlatNode &a, const FlatNode &b) { return a.text == b.text; });
    // Keys of the collation are kept between walks: most rules come again.
    QHash<QString, QCollatorSortKey> &keys = m_sortKeys;
    // A key is computed only for a text not seen before.
    auto keyOf = [&keys](const QString &text) -> const QCollatorSortKey & {
        auto it = keys.find(text);
        if (it == keys.end())
            it = keys.insert(text, alphabeticalSortKey(text));
        return *it;
    };
    // When the collation keys tie, QString's own comparison decides, so two different texts never
    // count as equal.
    auto less = [&](const QString &a, const QString &b) {
        const int order = keyOf(a).compare(keyOf(b));
        return order != 0 ? order < 0 : a < b;
    };
    if (!sameSelectors) {
        // m_order maps each row to an index into `rules`. For three rules it starts as 2, 1, 0,
        // putting the last rule of the document on top. The stable sort keeps that order among
        // equal texts.
        m_order.resize(rules.size());
        for (size_t i = 0; i < rules.size(); ++i)
            m_order[i] = rules.size() - 1 - i;
        if (sorted)
            std::stable_sort(m_order.begin(), m_order.end(),
                             [&](size_t a, size_t b) { return less(rules[a].text, rules[b].text); });
    }
    std::vector<FlatNode> shown;
    shown.reserve(rules.size());
    const std::vector<FlatNode> &before = m_ruleModel->rules();
    for (size_t row = 0; row < m_order.size(); ++row) {
        const size_t i = m_order[row];
        shown.push_back(rules[i]);
        if (!sorted)
            continue;
        // Declarations as last time are sorted as last time.
        if (sameSelectors && rules[i].declarations == m_documentOrder[i].declarations)
            shown.back().declarations = before[row].declarations;
        else
            std::stable_sort(shown.back().declarations.begin(), shown.back().declarations.end(), less);
    }
    // The cache is dropped once it is much larger than the sheet: with 100 rules, at more than
    // 1424 keys.
    if (keys.size() > 4 * qsizetype(rules.size()) + 1024)
        keys.clear();
    // The document order is kept to compare with the next walk.
    m_documentOrder = std::move(rules);
    if (!sorted)
        m_order.clear(); // the next sorted walk sorts afresh
    m_ruleModel->setRules(std::move(shown));
}

void AnalysisView::selectSelectors(const QStringList &selectors)
{
    m_groupedTree->clearSelection();
    QTreeWidgetItem *first = nullptr;
    for (const QString &selector : selectors) {
        // Groups are keyed by case-folded text, so "DIV" finds the item of "div".
        const QString folded = selector.toCaseFolded();
        for (Group &group : m_groups) {
            if (QTreeWidgetItem *item = group.byFolded.value(folded)) {
                // The first item found becomes current and is scrolled to; every match is
                // selected.
                if (!first) {
                    first = item;
                    m_groupedTree->setCurrentItem(item);
                }
                item->setSelected(true);
                group.node->setExpanded(true);
            }
        }
    }
    if (first)
        m_groupedTree->scrollToItem(first);

    QItemSelectionModel *rules = m_ruleTree->selectionModel();
    rules->clearSelection();
    QAbstractItemModel *model = m_ruleTree->model();
    bool current = false;
    // In the flat tree the match is exact, letter case counted, against the top-level rows only.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex rule = model->index(row, 0);
        if (!selectors.contains(rule.data().toString()))
            continue;
        if (!current) {
            m_ruleTree->setCurrentIndex(rule);
            m_ruleTree->scrollTo(rule);
            current = true;
        }
        rules->select(rule, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void AnalysisView::syncGroup(Group &group, const QStringList &list)
{
    const bool sort = autoSort();
    // The list is unchanged, and it is either not sorted or already sorted, so there is nothing to
    // do.
    if (list == group.synced && (!sort || group.sorted))
        return;
    QSet<QString> wanted;
    wanted.reserve(list.size());
    for (const QString &text : list) {
        const QString folded = text.toCaseFolded();
        wanted.insert(folded);
        // A text already in the group keeps its item; texts differing only in case share the first
        // one's item.
        if (group.byFolded.contains(folded))
            continue;
        auto *item = new SelectorItem(QStringList{text});
        item->setIcon(0, group.icon);
        if (sort && group.sorted) {
            // Into its place, so that the group stays sorted.
            int low = 0, high = group.node->childCount();
            while (low < high) {
                const int mid = (low + high) / 2;
                if (alphabeticallyLess(text, group.node->child(mid)->text(0)))
                    high = mid;
                else
                    low = mid + 1;
            }
            group.node->insertChild(low, item);
        } else {
            // Without sorting, the item goes at the end, and the group is marked unsorted so that
            // a later sorted sync sorts it whole.
            group.node->addChild(item);
            group.sorted = false;
        }
        group.byFolded.insert(folded, item);
    }
    // Items whose folded text is no longer listed are freed and dropped from the map.
    for (auto it = group.byFolded.begin(); it != group.byFolded.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        // Only the node in this group goes, never a group node of the same name.
        delete it.value();
        it = group.byFolded.erase(it);
    }
    if (sort && !group.sorted) {
        // sortChildren orders by SelectorItem's operator<.
        group.node->sortChildren(0, Qt::AscendingOrder);
        group.sorted = true;
    }
    // The list is kept for the early return on the next sync.
    group.synced = list;
}

void AnalysisView::syncGroupedTree(const SheetAnalysis &analysis)
{
    // Indices follow the constructor's order: 0 elements, 1 IDs, 2 classes.
    syncGroup(m_groups[0], analysis.elementSelectors);
    syncGroup(m_groups[2], analysis.classSelectors);
    syncGroup(m_groups[1], analysis.idSelectors);
    // A hidden at-rule group is not filled; setAtRulesShown empties it when it hides.
    if (!m_groups[3].node->isHidden())
        syncGroup(m_groups[3], analysis.atRules);
    // Every group is expanded after each sync.
    for (const Group &group : m_groups)
        group.node->setExpanded(true);
}
