// The stages of one city as buttons, twelve to a page in four columns and three rows, with
// page arrows and a close button. It opens on the page of the last unlocked stage.
#pragma once

#include <memory>
#include <vector>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class OuiButton;
class StageObj;
class TextureGL;

class StageSelect : public LayerBase, public OuiListener {
public:
    static constexpr int kPageSize = 12;

    explicit StageSelect(int cityId);
    ~StageSelect() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    int getPageCount() const { return static_cast<int>(pages.size()); }
    int getPage() const { return page; }
    // The page of the last stage (scanning from the end) whose lock is "no"; the last page
    // when none is.
    int getMaxPage() const;
    const std::vector<StageObj*>& getCurrentPage() const { return current; }
    OuiButton* getLeftButton() const { return left.get(); }
    OuiButton* getRightButton() const { return right.get(); }
    OuiButton* getCloseButton() const { return close.get(); }

private:
    void initStageObjList();
    void showPage(int p);
    void placeArrows();

    int cityId;
    TextureGL* title = nullptr;
    FSprite* panel = nullptr;
    std::unique_ptr<OuiButton> close;
    std::unique_ptr<OuiButton> left;
    std::unique_ptr<OuiButton> right;
    std::vector<std::vector<std::unique_ptr<StageObj>>> pages;
    int page = 0;
    std::vector<StageObj*> current;
};
