#!/usr/bin/python3
"""Paints the shell's pictures and the Section menus of the issue over their
sources in issue/: each function below loads one source, repaints what its
artist drew by script (a lettering, a figure, a still life, a desk), retouches
colours that were hard to read, and writes the source back. Painting again
gives the same source, so a function is the record of how its picture was made
and the place to change it.

    tools/art/paint_shell_and_menus.py [name ...]     # from the top of the tree

With no names it paints them all; the names are those of the functions below
(editors, fillers, gallery, ...). Then `make build` has the content checks look
at the result and tools/art/render_pictures.sh draws them as PNGs.
"""
import copy
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zxcanvas import Canvas, lettering  # noqa: E402


def find(c, s):
    """The row and column where the text s first stands on the canvas."""
    for r in range(c.rows):
        row = "".join(x[0] for x in c.cells[r])
        if s in row:
            return r, row.index(s)
    raise KeyError(s)


def contains(c, s):
    try:
        find(c, s)
        return True
    except KeyError:
        return False


# The house's large letters, as the menu-key reading knows them.
HOUSE = {"A": ["╔═╗", "╠═╣", "╩ ╩"], "B": ["╦═╗", "╠═╣", "╩═╝"], "C": ["╔═╗", "║  ", "╚═╝"],
         "D": ["╦═╗", "║ ║", "╩═╝"], "E": ["╔══", "╠═ ", "╚══"], "R": ["╦═╗", "╠╦╝", "╩╚═"]}

def adverts():
    # drawn whole by its own script
    import paint_front_and_menus
    paint_front_and_menus.adverts()


def gallery():
    # drawn whole by its own script
    import paint_front_and_menus
    paint_front_and_menus.gallery()


def humour():
    c=Canvas.load("issue/humour/menu.zx")
    # subtitles readable: yellow on magenta
    for r in range(c.rows):
        for col in range(80):
            ch,fg,bg,bl=c.cells[r][col]
            if fg=="lightmagenta" and bg=="magenta": c.put(r,col,None,"yellow","magenta")
    # clear the old face
    c.fill(8,50,21,79," ","lightgrey","black")
    W,H=30,28; X0,Y0=49,16
    g=[["." for _ in range(W)] for _ in range(H)]
    def P(x,y,k):
        if 0<=x<W and 0<=y<H: g[y][x]=k
    # the handset, tossed up and tilted
    for x in range(4,26):
        yc=4+ (x-15)*0.12
        for y in range(int(yc)-1,int(yc)+2): P(x,y,"r")
        P(x,int(yc)-1,"R")
    for (cx,cy) in ((5,5),(24,6)):
        for y in range(cy-3,cy+3):
            for x in range(cx-3,cx+3):
                if (x-cx+0.5)**2+(y-cy+0.5)**2<=9: P(x,y,"r")
        for x in range(cx-2,cx+2): P(x,cy-3,"R")
        P(cx-3,cy-1,"R"); P(cx-3,cy,"R")
        for x in range(cx-2,cx+2): P(x,cy+2,"q")
    # the curly cord down to the body
    for i,y in enumerate(range(9,17)):
        P(3+(1 if i%2 else 0),y,"D"); P(4 if i%2 else 3,y,"D")
    # the body: a rounded trapezoid, lit from the upper left
    top,bot=15,26
    for y in range(top,bot+1):
        t=(y-top)/(bot-top)
        l=int(round(9-5*t)); rr=int(round(21+4*t))
        for x in range(l,rr+1):
            k="r"
            if x<=l+1 or y==top: k="R"
            if x>=rr-1: k="q"
            P(x,y,k)
    for x in range(4,26): P(x,bot+1,"D")
    # the cradle, empty: two prongs
    for x in (10,11,19,20):
        P(x,13,"K"); P(x,14,"D")
    P(10,13,"D");P(20,13,"D")
    # the dial: a white ring with finger holes
    cx,cy,rad=15.5,20.5,4.3
    for y in range(top,bot+1):
        for x in range(W):
            d=math.hypot(x-cx,y-cy)
            if d<=rad: P(x,y,"W" if x<cx-1 and y<cy else "L")
            if d<=1.6: P(x,y,"r")
    for a in range(0,360,40):
        if 60<a<130: continue
        x=int(round(cx+2.9*math.cos(math.radians(a))-0.5)); y=int(round(cy-2.9*math.sin(math.radians(a))-0.5))
        P(x,y,"K")
    pal=dict(R="lightred",r="red",q="brown",D="darkgrey",K="black",W="white",L="lightgrey")
    rows=["".join(r) for r in g]
    # paint, keeping a bright pair out of one cell
    for y,row in enumerate(rows):
        for x,k in enumerate(row):
            if k!=".": 
                try: c.pixel(X0+x,Y0+y,pal[k])
                except ValueError:
                    c.pixel(X0+x,Y0+y,{"lightred":"red","white":"lightgrey","darkgrey":"black"}[pal[k]])
    # shake marks and the laugh
    # shake marks beside the bouncing body
    c.text(7,60,"  HA! HA!  ","yellow")
    r,i=find(c,"(with a straight face")
    c.recolour(r,i,r,i+33,fg="lightmagenta")
    # the confetti and the loose laughs go: one HA! HA! over the telephone,
    # the tagline alone under the letters, the shake marks off the edge
    for r in range(1,9):
        for col in range(80):
            if c.cells[r][col][0] in "♫∙☼°·♦*": c.put(r,col," ","lightgrey","black")
    for w in ("Ha!","ha!","HA! HA!"):
        while contains(c,w):
            r,i=find(c,w)
            if r>8: break
            c.text(r,i," "*len(w),"lightgrey","black")
    if contains(c,"{title:HumourSection"):
        r,i=find(c,"{title:HumourSection")
        j=find(c,"laugh, it's free")[1]
        c.fill(r,i,r,j+30," ","lightgrey","black")
        c.text(r,i,"laugh, it's free this issue","yellow")
    c.text(7,57,"HA!  HA!","yellow")
    for r in range(14,20):
        for col in (76,77,78,79):
            if c.cells[r][col][0]=="≈": c.put(r,col," ","lightgrey","black")
    c.rems=["@rem Humour: the menu. Fat bouncing letters in yellow and magenta among",
    "@rem confetti, the three items in speech balloons, and at the right a red desk",
    "@rem telephone shaking with laughter, its handset tossed off the cradle. By hw!."]
    c.save("issue/humour/menu.zx", rows=c.loadedRows)


def editors():
    c=Canvas.load("issue/editors/menu.zx")
    c.fill(1,1,6,49," ","lightgrey","black")
    F={
    "E":["#####","##...","##...","####.","##...","##...","##...","#####"],
    "D":["####.","##.##","##.##","##.##","##.##","##.##","##.##","####."],
    "I":["####",".##.",".##.",".##.",".##.",".##.",".##.","####"],
    "T":["######","..##..","..##..","..##..","..##..","..##..","..##..","..##.."],
    "O":[".###.","##.##","##.##","##.##","##.##","##.##","##.##",".###."],
    "R":["####.","##.##","##.##","####.","##.#.","##.##","##.##","##.##"],
    "S":[".####","##...","##...",".###.","...##","...##","...##","####."],
    }
    ramp=["yellow","yellow","yellow","yellow","brown","brown","brown","brown"]
    lettering(c,4,3,"EDITORS",F,lambda dy: ramp[dy],gap=2,shadow=(-1,1,"darkgrey"),shadeCounters=False)
    if contains(c, "Russ    ¶"):
        r, i = find(c, "Russ    ¶")
        c.put(r, i + 8, " ")
    # the header's Volume in one colour
    r,i=find(c,"Volume 2"); c.recolour(r,i,r,i+5,fg=c.cells[r][i][1])
    # the memo's head readable: MEMORANDUM in red, the addressee in black
    r,i=find(c,"MEMORANDUM"); c.recolour(r,i,r,i+9,fg="red")
    r,i=find(c,"to every caller"); c.recolour(r,i,r,i+14,fg="black")
    # the two notes on the wall as paper: grey sheets with blue ruled lines
    for r in range(9,19):
        for col in range(58,78):
            ch,fg,bg,bl=c.cells[r][col]
            if ch in "┌┐└┘│─▐█ " and bg=="black":
                inside=any(c.cells[r][k][0] in "│┌└" for k in range(max(58,col-11),col+1)) and \
                       any(c.cells[r][k][0] in "│┐┘" for k in range(col,min(78,col+12)))
                if not inside: continue
                if ch in "┌┐└┘│" or (ch=="─" and fg!="lightblue"): c.put(r,col,None,"darkgrey","lightgrey")
                elif ch=="─": c.put(r,col,None,"blue","lightgrey")
                elif ch==" ": c.put(r,col," ","black","lightgrey")
                elif fg=="lightred": c.put(r,col,None,"red","lightgrey")
                elif fg=="lightgreen": c.put(r,col,None,"green","lightgrey")
    c.save("issue/editors/menu.zx", rows=c.loadedRows)


def fillers():
    # drawn whole by its own script
    import paint_front_and_menus
    paint_front_and_menus.fillers()


def reviews():
    c=Canvas.load("issue/reviews/menu.zx")
    # readable label and footer
    for s in ("tested 4/92","registered or not: play fair, pay up"):
        r,i=find(c,s); c.recolour(r,i,r,i+len(s)-1,fg="black")
    # the lettering: REVIEWS embossed on a strip of blue label tape
    c.fill(1,0,6,50," ","lightgrey","black")
    # the tape, cut square at both ends, wide enough for the S and its shadow
    c.fill(2,3,6,49," ","black","blue")
    F={
    "R":["####.","#...#","#...#","####.","#.#..","#..#.","#...#","#...#"],
    "E":["#####","#....","#....","####.","#....","#....","#....","#####"],
    "V":["#...#","#...#","#...#","#...#",".#.#.",".#.#.","..#..","..#.."],
    "I":[".###.","..#..","..#..","..#..","..#..","..#..","..#..",".###."],
    "W":["#...#","#...#","#...#","#.#.#","#.#.#","#.#.#","##.##","#...#"],
    "S":[".####","#....","#....",".###.","....#","....#","....#","####."],
    }
    x=lettering(c,5,5,"REVIEWS",F,lambda dy:"white",gap=1,shadow=(1,1,"black"))
    c.rems=["@rem Software Reviews: the menu. REVIEWS pressed into a strip of blue label",
    "@rem tape, a disk at the right, the six reviews as rows of a steel test sheet;",
    "@rem Return on a grey plate along the bottom. By vsp."]
    c.save("issue/reviews/menu.zx", rows=c.loadedRows)
    c=Canvas.load("issue/reviews/menu.zx")
    r,i=find(c,"tried and judged"); c.recolour(r,i,r,i+15,fg="lightgrey")
    # the column of kinds names each program's archive in file area 4
    files=[("terminal","WIREW21.BLR"),("mail reader","SATCH14.BLR"),("compressor","TAMP12.EXE"),
           ("door game","BARN13.BLR"),("ANSI drawing","STIPL20.BLR"),("utilities","four files")]
    for kind,name in files:
        if contains(c, kind+" "):
            r,i=find(c,kind+" ")
            c.fill(r,i+15,r,i+26," ","lightgrey","black")
            c.text(r,i+27-len(name)-1,name,"yellow")
    if contains(c, "─ its kind ──────"):
        r,i=find(c,"─ its kind ──────")
        c.text(r,i+12," in area 4 ","cyan")
    # the plate along the bottom without its white top edge
    for col in range(80):
        if c.cells[22][col][0]=="▀": c.put(22,col,"▄","lightgrey","black")
    c.save("issue/reviews/menu.zx", rows=c.loadedRows)


def essays():
    c=Canvas.load("issue/essays/menu.zx")
    # the bookcase two cells in from the right edge (once)
    if c.cells[5][79][0]!=" " or c.cells[5][79][2]!="blue":
        for r in range(1,21):
            c.cells[r]=c.cells[r][:52]+c.cells[r][54:80]+[(" ","black","blue",False)]*2
    c.fill(1,0,23,51," ","black","blue")
    c.fill(21,52,23,79," ","black","blue")
    F={
    "E":["######",".##..#",".##...",".##.#.",".####.",".##.#.",".##...",".##...",".##..#","######"],
    "S":[".####.","##...#","##....","###...",".####.","...###","....##","#...##","##..#.",".###.."],
    "A":["..##..","..##..",".###..",".#.##.",".#.##.","######","#...##","#...##","#...##","##..##"],
    "Y":["##..##","##...#",".##..#",".##.#.","..###.","..##..","..##..","..##..","..##..",".####."],
    }
    x=lettering(c,3,3,"ESSAYS",F,lambda dy:"white",gap=2,shadow=(1,1,"black"))
    c.field(7,3,"EssaysSection",24,"white","blue")
    c.text(7,29,"∙ four longer pieces","lightcyan","blue")
    G={"A":["╔═╗","╠═╣","╩ ╩"],"B":["╦═╗","╠═╣","╩═╝"],"C":["╔═╗","║  ","╚═╝"],"D":["╦═╗","║ ║","╩═╝"],"R":["╦═╗","╠╦╝","╩╚═"]}
    items=[("A","WhyWeDialArticle","what callers find on the boards"),("B","VoicesArticle","from the telegraph key to the modem"),("C","HandlesArticle","names, privacy, and feeling safe"),("D","YoungestCallersArticle","children and teens on the boards")]
    for j,(k,name,sub) in enumerate(items):
        r=9+4*j
        for dr,line in enumerate(G[k]):
            c.text(r+dr,3,line,"yellow","blue")
        c.field(r,8,name,30,"white","blue")
        c.text(r+1,8,sub,"lightcyan","blue")
    for dr,line in enumerate(G["R"]):
        c.text(21+dr,53,line,"yellow","blue")
    c.text(21,58,"Return to Page One","white","blue")
    c.text(22,58,"back to the contents","lightcyan","blue")
    c.text(23,73,"ink.","lightgrey","blue")
    c.rems=["@rem Essays and Reflections: the menu. A quiet reading room in deep blue: ESSAYS",
    "@rem in white high-contrast serif capitals, thick stems and hairlines, the four",
    "@rem essays and Return as the house's large letters set in gold like initials,",
    "@rem a bookcase at the right, Return at its foot. By ink."]
    c.save("issue/essays/menu.zx", rows=c.loadedRows)


def guests():
    # drawn whole by its own script
    import paint_front_and_menus
    paint_front_and_menus.guests()


def pageone():
    # drawn whole by its own script
    import paint_front_and_menus
    paint_front_and_menus.pageone()


def credits():
    """The Credits Screen: the publisher's quill, a long white feather lit
    from the upper left with its far side in shadow, standing with its nib in
    a blue glass inkwell on the desk; beside it who made the issue, how to
    reach them, and the free-copy notice in a red frame."""
    old=Canvas.load("issue/shell/CreditsScreen.zx")
    c=Canvas()
    c.rems=["@rem Credits Screen: Quillfeather Press's quill, a white feather lit from the",
    "@rem upper left standing in a blue glass inkwell on a brown desk, down the left",
    "@rem third; on the right the staff, the writers, how to reach us, and the",
    "@rem free-copy notice in a red frame. Rows 1 to 25 (the last cell of row 25",
    "@rem left blank); the tail puts the cursor back on row 23."]
    c.tail=old.tail
    # the desk the inkwell stands on, its front in shadow
    for x in range(0,33):
        for y in (44,45): c.pixel(x,y,"brown")
        for y in (46,47): c.pixel(x,y,"red")
    # the feather: a shaft from its tip to the nib, the vane either side of
    # it, widest a third of the way down; barbs cut by thin gaps
    tip,nib=(29.0,2.0),(11.0,35.0)
    dx,dy=nib[0]-tip[0],nib[1]-tip[1]
    n=math.hypot(dx,dy); ux,uy=dx/n,dy/n; px,py=-uy,ux          # along, across
    vane={}
    for y in range(0,40):
        for x in range(0,34):
            vx,vy=x+0.5-tip[0],y+0.5-tip[1]
            t=(vx*ux+vy*uy)/n; a=vx*px+vy*py                     # a>0: the lit upper left
            if not 0.0<=t<=0.78: continue
            w=(7.5 if a>0 else 6.0)*math.sin(math.pi*min(1.0,t/0.78))**0.7
            if t<0.12: w*=t/0.12
            if abs(a)<=w:
                # barbs: slanted lines a shade darker, running toward the tip
                barb=(t*n+abs(a)*0.9)%4.6<1.0 and abs(a)>1.2
                if a>0: k="lightgrey" if barb or abs(a)>w-1.3 else "white"
                else: k="darkgrey" if barb or abs(a)>w*0.6 or abs(a)<1.0 else "lightgrey"
                vane[(x,y)]=k
    for (x,y),k in vane.items(): c.pixel(x,y,k,soft=True)
    # the shaft, a dark line through the vane, and the bare quill below it
    # lit, darkening to the nib
    steps=int(n*1.5)
    for i in range(steps+1):
        t=i/steps; x=tip[0]+dx*t; y=tip[1]+dy*t
        k="darkgrey" if 0.1<t<0.78 else ("white" if t<0.9 else "brown")
        c.pixel(int(x),int(y),k,soft=True)
    # the inkwell: a squat blue bottle, a neck, the ink black in its mouth,
    # a highlight down its left side and its shadow on the desk to the right
    body=[(x,y) for y in range(36,45) for x in range(4,19)
          if not ((y==36 or y==44) and (x in (4,18)))]
    for x,y in body: c.pixel(x,y,"blue")
    for x in range(19,24):
        for y in (42,43): c.pixel(x,y,"black")
    for y in range(37,43): c.pixel(5,y,"lightblue")
    for x in range(6,10): c.pixel(x,37,"lightblue")
    for y in range(37,44): c.pixel(17,y,"black")
    for x in range(5,18): c.pixel(x,44,"black")
    for x in range(8,15):
        c.pixel(x,33,"lightblue"); c.pixel(x,34,"blue"); c.pixel(x,35,"blue")
    for x in range(9,14): c.pixel(x,33,"black")
    for i in range(3):                      # the quill going into the ink
        c.pixel(11,33+i,"brown")
    # the words, down the right
    L=36
    c.text(1,L,"T H E   P E O P L E   O F","lightcyan")
    c.text(2,L,"Z E M B R O W I X","white")
    c.text(2,L+19,"∙","darkgrey")
    c.text(2,L+21,"Volume 2, Number 3","yellow")
    c.text(3,L,"published by","cyan"); c.text(3,L+13,"Quillfeather Press","white")
    c.text(4,L,"of Harlow Junction, April 1992","cyan")
    c.text(5,L,"─"*40,"blue")
    staff=[("Editor-in-Chief","Dana Whitcombe"),("Managing Editor","Russ Okafor"),
           ("Art Editor","Lena Marsh"),("Technical Editor","Pete Salazar")]
    for i,(role,name) in enumerate(staff):
        c.text(6+i,L,role,"cyan")
        for col in range(L+len(role)+1,L+22,2): c.put(6+i,col,"∙","darkgrey")
        c.text(6+i,L+23,name,"white")
    c.text(11,L,"writing and helping:","cyan")
    c.text(11,L+21,"Marjorie Kell,","white")
    c.text(12,L,"Ben Tuttle","white"); c.text(12,L+11,'and "Night Owl" of the','cyan')
    c.text(13,L,"late shift","cyan")
    c.text(14,L,"─"*40,"blue")
    reach=[(15,"The Lantern Room BBS","white","(555) 555-0142"),
           (16,"  2400/9600 bps, open 24 hours a day","cyan",None),
           (17,"Editors' voice line","white","(555) 555-0187"),
           (18,"By post: Quillfeather Press,","white",None),
           (19,"  P.O. Box 1492, Harlow Junction","cyan",None)]
    for r,t,k,num in reach:
        c.text(r,L,t,k)
        if num: c.text(r,L+26,num,"yellow")
    notice=["ZEMBROWIX IS FREE.  Copy it, upload it,","give it to a friend: pass it on whole",
            "and unchanged, but never sell it."]
    c.box(20,L-2,24,78,"red")
    c.text(21,L,notice[0][:18],"lightred"); c.text(21,L+18,notice[0][18:],"lightgrey")
    for i,t in enumerate(notice[1:]): c.text(22+i,L,t,"lightgrey")
    c.save("issue/shell/CreditsScreen.zx", rows=25)


def closingRibbon(c):
    """The name under the badge on a ribbon: a cyan band lit along its top
    edge with the name and the issue's number on it, its two ends folding
    back behind it in blue, in shadow where they turn, each cut in a
    swallowtail; the frame of the people below with its bottom edge plain."""
    for r in range(14,18): c.fill(r,0,r,79," ","lightgrey","black")
    x0,x1,y0,y1=21,58,29,33                   # the band, in pixels
    for side in (-1,1):
        near=x0 if side<0 else x1
        far=near+side*10
        for x in range(min(near,far),max(near,far)+1):
            for y in range(y0+2,y1+3): c.pixel(x,y,"blue")
        for y in (y0+3,y0+4): c.pixel(far,y,"black")          # the swallowtail
        c.pixel(far-side,y0+3,"black")
        c.pixel(far-side,y0+4,"black")
        c.pixel(far,y0+2,"blue")
        for y in (y1+1,y1+2): c.pixel(near,y,"black")         # the fold's shadow
        c.pixel(near+side,y1+2,"black")
    for x in range(x0,x1+1):
        c.pixel(x,y0,"lightcyan")
        for y in range(y0+1,y1+1): c.pixel(x,y,"cyan")
    c.centre(15,"ZEMBROWIX  MAGAZINE","white","cyan",left=x0,right=x1+1)
    r,i=find(c,"MAGAZINE"); c.recolour(r,i,r,i+7,fg="black")
    c.centre(16,"Volume 2 ∙ Number 3 ∙ April 1992","black","cyan",left=x0,right=x1+1)
    c.box(18,2,23,77,"blue")
    t=" the people who made this issue "
    c.text(18,(80-len(t))//2,t,"cyan")


def closinglogo():
    c=Canvas.load("issue/shell/ClosingLogoScreen.zx")
    # the badge's face: plain blue inside the frame
    for r in range(2,13):
        for col in range(33,46):
            c.put(r,col," ","black","blue")
    W,H=11,19
    face=set()
    for y in range(H):
        for x in range(W):
            if y<3 or y>=H-3: face.add((x,y))
            else:
                # the diagonal: from the top right to the bottom left, 4 pixels wide
                t=(y-3)/(H-7)
                cx=(W-3)*(1-t)
                if cx-1.5<=x<=cx+2.5: face.add((x,y))
    # serifs: the top bar's left end and the bottom bar's right end turn
    for y in range(3,5): face.add((0,y)); face.add((1,y))
    for y in range(H-5,H-3): face.add((W-1,y)); face.add((W-2,y))
    X0,Y0=34,5
    for (x,y) in face:
        lit=(x-1,y) not in face or (x,y-1) not in face
        c.pixel(X0+x,Y0+y,"white" if lit else "lightgrey")
    for (x,y) in sorted(face):
        q=(x+1,y+1)
        if q not in face: c.pixel(X0+q[0],Y0+q[1],"black",soft=True)
    # the people who made the issue in a frame of their own under the name,
    # taking the screen down to its last row (once)
    if not contains(c, "┌"):
        old=[row[:] for row in c.cells]
        def rowOf(s):
            return next(r for r in range(len(old)) if s in "".join(x[0] for x in old[r]))
        names,roles,also=rowOf("Dana Whitcombe"),rowOf("Editor-in-Chief"),rowOf("with Marjorie")
        while len(c.cells)<24: c.cells.append([(" ","lightgrey","black",False) for _ in range(80)])
        c.rows=len(c.cells); c.used=[80]*c.rows
        c.fill(18,0,23,79," ","lightgrey","black")
        c.box(18,2,23,77,"blue")
        t=" the people who made this issue "
        c.text(18,(80-len(t))//2,t,"cyan")
        for dst,src in ((19,names),(20,roles),(22,also)):
            for col in range(3,77): c.cells[dst][col]=old[src][col]
        t=" Volume 2 ∙ Number 3 ∙ April 1992 "
        c.text(23,(80-len(t))//2,t,"lightblue")
        c.loadedRows=24
    closingRibbon(c)
    c.rems=["@rem Closing logo: the magazine's Z in silver, lit from the upper left, on a",
    "@rem blue badge with swept-back wings that fade into the dark; under it the name",
    "@rem on a cyan ribbon whose ends fold back behind it, the issue's number, and the",
    "@rem people who made the issue in a frame of their own."]
    c.save("issue/shell/ClosingLogoScreen.zx", rows=c.loadedRows)


def reminder():
    c=Canvas.load("issue/shell/ClosingReminderScreen.zx")
    # the notice one row higher, to make room for the desk below it
    if c.cells[2][6][0] == "╔":
        c.cells=c.cells[1:]+[[(" ","lightgrey","black",False) for _ in range(80)]]
    # the desk top and its front edge
    c.fill(23,0,23,79," ","black","brown")
    c.fill(24,0,24,78,"▀","brown","black")
    # the monitor: a grey case a little taller than wide, lit from the top,
    # the dark screen inset saying what the modem said, on a short neck, a
    # keyboard in front of it on the desk
    for r in range(19,23):
        for x in range(4,26):
            if c.cells[r][x][0] not in "░▒▓": c.put(r,x," ","lightgrey","black")
    for y in range(38,46):
        for x in range(7,21): c.pixel(x,y,"lightgrey")
    for x in range(7,21): c.pixel(x,38,"white")
    for y in range(40,46): c.pixel(20,y,"darkgrey")
    for y in range(40,45):
        for x in range(9,19): c.pixel(x,y,"black")
    for x in range(11,17): c.pixel(x,46,"darkgrey")
    for x in range(4,24): c.pixel(x,47,"lightgrey")
    for x in range(5,23,2): c.pixel(x,47,"darkgrey")
    c.text(21,9,"NO CARRIER","lightgreen","black")
    # the modem, lights out but for power
    for y in range(43,47):
        for x in range(28,44): c.pixel(x,y,"lightgrey")
    for x in range(28,44): c.pixel(x,43,"white")
    for i,x in enumerate(range(30,43,3)):
        c.pixel(x,45,"lightred" if i==0 else "black")
    # a mug of coffee, lit from the left, its handle at the right
    c.pixel(49,43,"white"); c.pixel(50,43,"brown"); c.pixel(51,43,"lightgrey")
    for y in range(44,47):
        c.pixel(49,y,"white"); c.pixel(50,y,"white"); c.pixel(51,y,"lightgrey")
    c.pixel(52,44,"lightgrey"); c.pixel(53,44,"lightgrey"); c.pixel(53,45,"lightgrey"); c.pixel(52,46,"lightgrey")
    # the telephone, its handset down on the cradle
    for x in range(57,72): c.pixel(x,41,"lightred")
    for x in (57,58,70,71): c.pixel(x,42,"lightred")
    for y in range(43,47):
        w=y-43
        for x in range(59-w,70+w+1): c.pixel(x,y,"red")
    for x in range(62,68): c.pixel(x,44,"lightgrey")
    c.rems=["@rem Closing reminder: a framed notice on a blue field with a shadow, over a",
    "@rem desk where the monitor says NO CARRIER, the modem's lights are out and the",
    "@rem telephone is back on its cradle. The tail puts the cursor on row 23 in the",
    "@rem default colours before the last newline."]
    c.save("issue/shell/ClosingReminderScreen.zx")


def titleX(c):
    """The logo's last letter drawn like the others: strokes one cell wide
    between double outlines, crossing in one cell, with no solid block at the
    waist; the fill and outline colours of each row as the I beside it has."""
    X=["╔═╗   ╔═╗ ",
       "║█╚╗ ╔╝█║░",
       "╚╗█╚═╝█╔╝░",
       " ╚═╗█╔═╝░░",
       " ╔═╝█╚═╗░ ",
       "╔╝█╔═╗█╚╗ ",
       "║█╔╝░╚╗█║░",
       "║█║░░ ║█║░",
       "╚═╝░  ╚═╝░"]
    r0,x0,stem=5,67,63
    for dy,line in enumerate(X):
        r=r0+dy
        edge,fill=c.cells[r][stem][1],c.cells[r][stem+1][1]
        for dx,ch in enumerate(line):
            colour="darkgrey" if ch=="░" else fill if ch=="█" else edge
            c.put(r,x0+dx,ch,colour if ch!=" " else "lightgrey","black")


def title():
    c=Canvas.load("issue/shell/TitleScreen.zx")
    # the source is one row lower than the screen: the newline after it scrolls row 1 away
    if not contains(c, "I S S U E  ♦") or find(c, "presents")[0] != 2:
        titleX(c)
        c.save("issue/shell/TitleScreen.zx", rows=c.loadedRows)
        return
    old=copy.deepcopy(c.cells)
    O=1
    def row(r, src):
        for col in range(2,78): c.cells[r+O][col]=old[src+O][col]
    def blank(r):
        for col in range(2,78): c.cells[r+O][col]=(" ","lightgrey","black",False)
    blank(1); row(2,1)
    blank(3)
    for r in range(13,2,-1): row(r+1,r)
    blank(15); row(16,15); blank(17)
    cells=[old[17+O][col] for col in range(80)]
    line="".join(x[0] for x in cells)
    l=line.index("♦")
    barbg=cells[l][2]
    blank(18)
    text="♦  T H E   S P R I N G   I S S U E   ∙   April 1992  ♦"
    start=(80-len(text))//2
    c.fill(18+O,start-2,18+O,start+len(text)+1," ","black",barbg)
    for i,ch in enumerate(text):
        if ch=="♦": c.put(18+O,start+i,ch,cells[l][1],barbg)
        elif ch=="∙": c.put(18+O,start+i,ch,"lightcyan",barbg)
        elif i>=text.index("April"): c.put(18+O,start+i,ch,"white",barbg)
        else: c.put(18+O,start+i,ch,cells[l+3][1],barbg)
    blank(19)
    s="passed from board to board since 1991"; r,i=find(c,s); c.recolour(r,i,r,i+len(s)-1,fg="lightgrey")
    titleX(c)
    c.save("issue/shell/TitleScreen.zx", rows=c.loadedRows)


PICTURES = [adverts, gallery, humour, editors, fillers, reviews, essays, guests,
            pageone, credits, closinglogo, reminder, title]

if __name__ == "__main__":
    names = sys.argv[1:]
    known = {p.__name__: p for p in PICTURES}
    for n in names:
        if n not in known:
            sys.exit(f"no picture {n}: the names are {', '.join(known)}")
    for p in (known[n] for n in names) if names else PICTURES:
        p()
